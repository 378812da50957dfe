#!/usr/bin/env python3
"""Fails when src/platform includes a header from outside itself, when the desktop or the
program's main (src/desktop, src/app) includes a logic header other than an entry point, or when
an entry point includes anything of the logic: the platform drives the controller through its
face, controller/controller.h, and fills and reads only what src/platform declares, so nothing
of the controller's own state is within its reach; only the chord listing is read beside it.

Usage: python3 tests/platform_includes_entry_points.py SRC_DIR"""

import pathlib
import re
import sys

from logic_looks_down import floors

INCLUDE = re.compile(r'^\s*#\s*include\s+"(([^"/]+)/[^"]+)"', re.MULTILINE)

# The logic headers the platform side may include, and the one folder each may be included from.
ENTRY_POINTS = {
    "controller/controller.h": "desktop/program",
    "library/chord_listing.h": "app",
}


def faults(src):
    logic = {folder for step in floors(src.parent / "README.md") for folder in step}
    found = []
    for header in ENTRY_POINTS:
        for included, top in INCLUDE.findall((src / header).read_text(encoding="utf-8")):
            if top != "platform":
                found.append(f"{header} includes {included}; an entry point includes only "
                             f"src/platform")
    for folder in ("platform", "desktop", "app"):
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            name = str(path.relative_to(src))
            for header, top in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if folder == "platform" and top != "platform":
                    found.append(f"{name} includes {header}; src/platform includes only itself")
                elif top in logic and not name.startswith(ENTRY_POINTS.get(header, "-")):
                    found.append(f"{name} includes the logic header {header}")
    return found


def main():
    found = faults(pathlib.Path(sys.argv[1]))
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
