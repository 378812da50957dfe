"""The tones of every chord quality, as semitones above the root, and chord name parsing.

Each quality lists the tones a voicing must sound (required) and the tones it may add
(optional); a voicing sounds nothing else. The fifth is optional wherever it is unaltered;
in ninth, eleventh and thirteenth chords (and the seventh with added sixth, a thirteenth
without its ninth) the root is optional too, as guitarists drop it from such voicings."""

import re
from dataclasses import dataclass

NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]

# Semitones above the root.
R, B9, N9, S9, B3, M3, P11, S11, B5, P5, S5, M6, B7, M7 = (
    0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11)


@dataclass(frozen=True)
class Quality:
    required: frozenset
    optional: frozenset

    @property
    def tones(self):
        return self.required | self.optional


def q(required, optional=()):
    return Quality(frozenset(required), frozenset(optional))


QUALITIES = {
    "": q([R, M3], [P5]),
    "m": q([R, B3], [P5]),
    "5": q([R, P5]),
    "6": q([R, M3, M6], [P5]),
    "m6": q([R, B3, M6], [P5]),
    "7": q([R, M3, B7], [P5]),
    "M7": q([R, M3, M7], [P5]),
    "m7": q([R, B3, B7], [P5]),
    "9": q([M3, B7, N9], [R, P5]),
    # Diminished: the triad, usually played with the diminished seventh (a sixth above the root).
    "0": q([R, B3, B5], [M6]),
    "+": q([R, M3, S5]),
    "sus2": q([R, N9], [P5]),
    "7sus2": q([R, N9, B7], [P5]),
    "sus4": q([R, P11], [P5]),
    "7sus4": q([R, P11, B7], [P5]),
    "-5": q([R, M3, B5]),
    "7b5": q([R, M3, B5, B7]),
    "m7b5": q([R, B3, B5, B7]),
    "7#5": q([R, M3, S5, B7]),
    "7b9": q([M3, B7, B9], [R, P5]),
    "7#9": q([M3, B7, S9], [R, P5]),
    "7b9#5": q([M3, S5, B7, B9], [R]),
    "7/6": q([M3, M6, B7], [R, P5]),
    "9b5": q([M3, B5, B7, N9], [R]),
    "9#5": q([M3, S5, B7, N9], [R]),
    "M9": q([M3, M7, N9], [R, P5]),
    "m9": q([B3, B7, N9], [R, P5]),
    "9/6": q([M3, M6, N9], [R, P5]),
    "m9/6": q([B3, M6, N9], [R, P5]),
    "add9": q([R, M3, N9], [P5]),
    "11": q([M3, P11, B7], [R, P5, N9]),
    "m11": q([B3, P11, B7], [R, P5, N9]),
    "11+": q([M3, S11, B7], [R, P5, N9]),
    # The natural eleventh clashes with the major third, so thirteenths leave it out.
    "13": q([M3, B7, M6], [R, P5, N9]),
    "13b9": q([M3, B7, B9, M6], [R, P5]),
    "13b9b5": q([M3, B5, B7, B9, M6], [R]),
}

NAME = re.compile(r"^([A-G]#?)(.*?)(?:\((\d+)\))?(?:/([A-G]#?))?$")


@dataclass(frozen=True)
class Chord:
    root: int  # pitch class, 0 = C
    suffix: str
    position: object  # fret in parentheses, or None
    bass: object  # pitch class of a slash bass, or None

    @property
    def quality(self):
        return QUALITIES[self.suffix]

    def tones(self):
        """Pitch classes allowed to sound."""
        tones = {(self.root + t) % 12 for t in self.quality.tones}
        if self.bass is not None:
            tones.add(self.bass)
        return tones

    def required(self):
        return {(self.root + t) % 12 for t in self.quality.required}


def parse(name):
    match = NAME.match(name)
    if not match or match.group(2) not in QUALITIES:
        raise ValueError("not a chord name: " + name)
    root, suffix, position, bass = match.groups()
    return Chord(NOTE_NAMES.index(root), suffix,
                 None if position is None else int(position),
                 None if bass is None else NOTE_NAMES.index(bass))
