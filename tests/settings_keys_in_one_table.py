#!/usr/bin/env python3
"""Fails when a key of the stored settings' table (src/core/settings_table.h) is spelled twice
in the table or anywhere else under src/, or when a file of the logic reads or writes the store
under a key written out in the call: a setting's key lives in the table alone, so that start-up,
the option rows, the factory reset and the state report cannot drift apart.

Usage: python3 tests/settings_keys_in_one_table.py SRC_DIR"""

import pathlib
import re
import sys

TABLE = pathlib.Path("core") / "settings_table.h"
LOGIC_FOLDERS = ("core", "fretboard", "input", "library", "menus", "appearance", "ads")
ENTRY = re.compile(r'constexpr\s+StoredSetting\s+\w+\s*\{\s*"([^"]+)"')
INLINE_KEY = re.compile(r'\b(?:get|set)(?:Int|Float|String)\s*\(\s*"')


def table_keys(src):
    return ENTRY.findall((src / TABLE).read_text(encoding="utf-8"))


def faults(src):
    found = []
    keys = table_keys(src)
    if not keys:
        found.append(f"{TABLE} holds no setting")
    for key in sorted({k for k in keys if keys.count(k) > 1}):
        found.append(f"{TABLE} spells the key {key} {keys.count(key)} times")
    literals = {key: re.compile(r'"' + re.escape(key) + r'"') for key in keys}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.relative_to(src) == TABLE:
            continue
        name = str(path.relative_to(src))
        text = path.read_text(encoding="utf-8")
        for key, literal in literals.items():
            if literal.search(text):
                found.append(f"{name} spells the key {key}, which only {TABLE} may")
        if path.relative_to(src).parts[0] in LOGIC_FOLDERS and INLINE_KEY.search(text):
            found.append(f"{name} reads or writes the store under a key written in the call")
    return found


def main():
    found = faults(pathlib.Path(sys.argv[1]))
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
