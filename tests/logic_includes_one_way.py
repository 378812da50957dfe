#!/usr/bin/env python3
"""Fails when the logic folders' includes run both ways between two of them, or when a logic file
includes a header from outside the logic and src/platform: each folder looks down at the
folders below it, never back up, so any one of them can be read and changed from the bottom up.

Usage: python3 tests/logic_includes_one_way.py SRC_DIR"""

import pathlib
import re
import sys

LOGIC_FOLDERS = ("core", "fretboard", "input", "library", "menus", "appearance", "ads")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)


def includes_by_folder(src):
    """{(from folder, to folder): {files}} for every quoted include between two folders."""
    ties = {}
    for folder in LOGIC_FOLDERS:
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if target != folder:
                    ties.setdefault((folder, target), set()).add(str(path.relative_to(src)))
    return ties


def faults(ties):
    found = []
    for (source, target), files in sorted(ties.items()):
        if target not in LOGIC_FOLDERS and target != "platform":
            found.append(f"{', '.join(sorted(files))} include {target}/, outside the logic")
        elif source < target and (target, source) in ties:
            back = ties[(target, source)]
            found.append(f"{source} and {target} include each other: "
                         f"{', '.join(sorted(files))} and {', '.join(sorted(back))}")
    return found


def main():
    src = pathlib.Path(sys.argv[1])
    found = faults(includes_by_folder(src))
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
