"""The six song groups: public-domain songs, each as 25 slots of chords and section marks.

A section mark is a slot that sounds nothing; it tells the player where a part starts, that a
part repeats ("x2", "P. 1 x2"), that the song goes on ("...") or where it ends. The first song
saves slots by writing its marks in front of the chord names instead ("P. 1 Am")."""

MARKS = {"Intro", "Part 1", "Part 2", "Part 3", "x2", "P. 1 x2", "P. 2", "...", "End", "Cheers"}

# Marks written in front of a chord name, with the chord's own row.
CHORD_PREFIXES = ("I. ", "P. 1 ", "P. 2 ", "P. 3 ")

SONGS = [
    ("House of the Rising Sun - Traditional",
     "I. Am|C|D|F|P. 1 Am|C|D|F|Am|C|E|E|P. 2 Am|C|D|F|Am|E|Am|E|P. 3 Am|Dm|E7|Am|End"),
    ("Scarborough Fair - Traditional",
     "Intro|Am|G|Am|Part 1|Am|G|Am|C|Am|D|Am|Part 2|C|G|Am|G|Em|D|Am/E|Am|x2|...|Am|End"),
    ("Greensleeves - Traditional",
     "Intro|Am|E7|Part 1|Am|G|F|E|Am|G|E|Am|x2|Part 2|C|G|Am|E|C|G|E7|Am|x2|End|Cheers"),
    ("Amazing Grace - John Newton",
     "Intro|G|D7|Part 1|G|G7|C|G|Em|A7|D|D7|Part 2|G|G7|C|G|Em|D7|G|x2|Part 3|C|G|End"),
    ("Oh! Susanna - Stephen Foster",
     "Intro|C|G7|Part 1|C|G|C|G7|C|G|G7|C|P. 1 x2|P. 2|F|C|G|G7|C|Dm7/C|C/G|G7|C|x2|End"),
    ("When the Saints Go Marching In - Traditional",
     "Intro|C|G7|C|Part 1|C|C|C|G7|C|C7|F|Fm|C/G|G7|C|x2|Part 2|C|F|C/G|G7|C|End|Cheers"),
]


def chord_of(slot):
    """The chord name a slot sounds, or None for a section mark."""
    if slot in MARKS:
        return None
    for prefix in CHORD_PREFIXES:
        if slot.startswith(prefix):
            return slot[len(prefix):]
    return slot


def song_groups():
    """[(group name, [25 slot names])]."""
    groups = [(title, slots.split("|")) for title, slots in SONGS]
    for title, slots in groups:
        assert len(slots) == 25 and slots[-1] in ("End", "Cheers"), title
    return groups
