#!/usr/bin/env python3
"""Builds src/library/built_in_library.cpp: the 100 group names, the 2500 chord names and the
2500 x 6 fret table of the built-in chord library.

Usage: python3 tools/chord_library/generate.py [--check]
--check compares the generated text with the committed file instead of writing it."""

import os
import sys

import names
import output
import qualities
import shapes
import songs

# Rows fixed by hand (library chord index: row); every other row is found by the search.
FIXED_ROWS = {
    0: (-1, 0, 2, 2, 2, 0), 1: (-1, 0, 2, 2, 1, 0), 2: (-1, 1, 3, 3, 3, 1),
    3: (-1, 1, 3, 3, 2, 1), 4: (-1, 2, 4, 4, 4, 2), 5: (-1, 2, 4, 4, 3, 2),
    6: (-1, 3, 2, 0, 1, 0), 7: (-1, 3, 5, 5, 4, 3), 10: (-1, -1, 0, 2, 3, 2),
    11: (-1, -1, 0, 2, 3, 1), 12: (-1, -1, 1, 3, 4, 3), 13: (-1, -1, 1, 3, 4, 2),
    14: (0, 2, 2, 1, 0, 0), 15: (0, 2, 2, 0, 0, 0), 16: (1, 3, 3, 2, 1, 1),
    17: (1, 3, 3, 1, 1, 1), 18: (2, 4, 4, 3, 2, 2), 19: (2, 4, 4, 2, 2, 2),
    20: (3, 2, 0, 0, 0, 3), 21: (3, 5, 5, 3, 3, 3), 22: (4, 6, 6, 5, 4, 4),
    23: (4, 6, 6, 4, 4, 4), 24: (-1, 0, 2, 2, 2, 3),
    25: (-1, 0, 2, 2, 2, 0), 26: (5, 4, 2, 2, 2, 5), 27: (5, 7, 7, 6, 5, 5),
    28: (9, 12, 11, 9, 10, 9), 29: (-1, 12, 14, 14, 14, 12), 30: (-1, 0, 2, 2, 1, 0),
    31: (5, 7, 7, 5, 5, 5), 32: (-1, 7, 7, 9, 10, 8), 33: (-1, 7, 10, 9, 10, 8),
    34: (-1, 12, 14, 14, 13, 12), 35: (-1, 0, 2, 2, 5, 5), 36: (-1, -1, -1, 9, 10, 12),
    37: (-1, 12, 14, 14, 17, 17), 38: (-1, 0, 2, 2, 2, 2), 39: (-1, 4, 4, 6, 5, 5),
    40: (-1, 7, 7, 9, 7, 9), 41: (-1, 9, 11, 9, 10, 12), 42: (-1, 0, 2, 2, 1, 2),
    43: (-1, 0, 4, 5, 5, 5), 44: (5, 7, 7, 5, 7, 5), 45: (-1, 7, 7, 9, 7, 8),
    46: (-1, 0, 2, 0, 2, 0), 47: (5, 7, 5, 6, 8, 5), 48: (-1, 7, 7, 9, 8, 9),
    49: (-1, -1, 11, 12, 10, 12), 50: (-1, 0, 2, 1, 2, 0), 54: (-1, 0, 2, 0, 1, 0),
    62: (2, 0, 1, 2, 1, 2), 65: (1, 0, 3, 2, 2, 1), 71: (-1, 0, 0, 2, 3, 0),
    75: (-1, -1, 7, 6, 4, 5), 80: (-1, 0, 1, 2, 1, 3), 100: (5, 4, 4, 4, 5, 5),
    104: (5, 2, 2, 2, 2, 5), 117: (11, 13, 11, 12, 14, 14),
}

SILENT = (-1,) * 6
SONG_GROUPS_START = 50


def layout():
    """The group names and the 2500 slot names, in library order."""
    groups = [("Standard", list(names.STANDARD))] + names.voicing_groups()
    groups.append((names.EMPTY_GROUP, [names.EMPTY_SLOT] * names.SLOTS))
    groups += songs.song_groups()
    while len(groups) < 100:
        groups.append((names.EMPTY_GROUP, [names.EMPTY_SLOT] * names.SLOTS))
    assert len(groups) == 100 and all(len(slots) == names.SLOTS for _, slots in groups)
    return [g for g, _ in groups], [name for _, slots in groups for name in slots]


def sounding_name(index, name):
    """The chord a slot sounds, or None for a silent slot."""
    if name in (names.SPARE, names.EMPTY_SLOT):
        return None
    if index // names.SLOTS >= SONG_GROUPS_START:
        return songs.chord_of(name)
    return name


def root_key(chord):
    """Rows are kept apart per root, so two names of one root never share a searched row."""
    return chord.root


def chord_key(chord):
    return (chord.root, chord.suffix, chord.bass)


def build_rows(chord_names):
    """One row per slot: fixed rows first, then library chords, then the songs, which reuse
    the library's row for the same plain name."""
    rows = dict(FIXED_ROWS)
    used = {}  # root or chord key: rows already given to that root or chord
    by_name = {}

    def take(chord, row):
        used.setdefault(root_key(chord), set()).add(row)
        used.setdefault(chord_key(chord), set()).add(row)

    for index, row in FIXED_ROWS.items():
        chord_name = sounding_name(index, chord_names[index])
        if chord_name is not None:
            take(qualities.parse(chord_name), row)
            by_name.setdefault(chord_name, row)
    searched = 0
    for index, name in enumerate(chord_names):
        chord_name = sounding_name(index, name)
        if index in rows:
            continue
        if chord_name is None:
            rows[index] = SILENT
            continue
        chord = qualities.parse(chord_name)
        if chord_name in by_name and chord.position is None:
            rows[index] = by_name[chord_name]
            continue
        row = shapes.best_row(chord, used.get(root_key(chord), set()),
                              used.get(chord_key(chord), set()))
        searched += 1
        take(chord, row)
        by_name.setdefault(chord_name, row)
        rows[index] = row
    return [rows[i] for i in range(len(chord_names))], searched


def main(argv):
    group_names, chord_names = layout()
    rows, searched = build_rows(chord_names)
    text = output.render(group_names, chord_names, rows)
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "..", "src", "library", "built_in_library.cpp")
    if "--check" in argv:
        with open(target, encoding="utf-8") as committed:
            same = committed.read() == text
        print("up to date" if same else "differs from the generator's output")
        return 0 if same else 1
    with open(target, "w", encoding="utf-8") as out:
        out.write(text)
    print("wrote %s: %d rows found by search" % (os.path.normpath(target), searched))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
