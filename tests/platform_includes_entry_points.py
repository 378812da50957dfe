#!/usr/bin/env python3
"""Fails when src/platform includes a header from outside itself, or when the desktop or the
program's main (src/desktop, src/app) includes a logic header other than an entry point: what the
platform fills and reads is the scene contract in src/platform, and only the files that start and
drive the controller, or list the chord library, reach into the logic.

Usage: python3 tests/platform_includes_entry_points.py SRC_DIR"""

import pathlib
import re
import sys

LOGIC_FOLDERS = ("core", "fretboard", "input", "library", "menus", "appearance", "ads")
INCLUDE = re.compile(r'^\s*#\s*include\s+"(([^"/]+)/[^"]+)"', re.MULTILINE)

# The logic headers the platform side may include, and the one folder each may be included from.
ENTRY_POINTS = {
    "core/start_script.h": "desktop/program",
    "core/capo.h": "desktop/program",  # the open note a string sounds, for MIDI input
    "core/settings_table.h": "desktop/program",  # the stored settings, for the state report
    "library/chord_listing.h": "app",
}


def faults(src):
    found = []
    for folder in ("platform", "desktop", "app"):
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            name = str(path.relative_to(src))
            for header, top in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if folder == "platform" and top != "platform":
                    found.append(f"{name} includes {header}; src/platform includes only itself")
                elif top in LOGIC_FOLDERS and not name.startswith(ENTRY_POINTS.get(header, "-")):
                    found.append(f"{name} includes the logic header {header}")
    return found


def main():
    found = faults(pathlib.Path(sys.argv[1]))
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
