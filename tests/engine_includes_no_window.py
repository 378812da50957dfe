#!/usr/bin/env python3
"""Fails when the sound engine (src/engine) includes a header of a window, GUI or MIDI port
library (SDL, OpenGL, Dear ImGui, libasound, RtMidi), or a header of ours from outside src/engine
and src/platform: the engine is the one library that a plugin host loads, with no window and no
device of its own.

Usage: python3 tests/engine_includes_no_window.py SRC_DIR"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.MULTILINE)
OWN_FOLDERS = ("engine/", "platform/")
# Headers of the libraries the desktop program brings, by how their include paths start.
FOREIGN = re.compile(r"^(SDL|GL/|GLES|gl[a-z]*\.h|glad|KHR/|imgui|backends/|alsa/|RtMidi|rtmidi)",
                     re.IGNORECASE)


def faults(src):
    found = []
    for path in sorted((src / "engine").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = str(path.relative_to(src))
        for quote, header in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if FOREIGN.match(header):
                found.append(f"{name} includes {header}: none of a window, GUI or MIDI port")
            elif quote == '"' and not header.startswith(OWN_FOLDERS):
                found.append(f"{name} includes {header}: only src/engine and src/platform")
    return found


def main():
    found = faults(pathlib.Path(sys.argv[1]))
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
