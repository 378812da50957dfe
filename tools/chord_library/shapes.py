"""Finds a playable row for a chord: a search over every fret combination near the position,
kept to what one hand can hold, and ranked by what guitarists prefer.

A row lists six frets, low E string first; -1 is a string not played, 0 an open string."""

TUNING = [40, 45, 50, 55, 59, 64]  # MIDI notes of the open strings, low E to high E
HIGHEST_FRET = 23
MAX_SPAN = 4  # highest minus lowest fretted fret: five frets under the hand
MAX_FINGERS = 4
MIN_SOUNDING = 3


def pitch(string, fret):
    return (TUNING[string] + fret) % 12


def fingers(row):
    """Fingers the row needs: one finger per fret can bar neighbouring strings at that fret
    as long as every string under it is pressed at that fret or higher."""
    count = 0
    for fret in set(f for f in row if f > 0):
        strings = [s for s, f in enumerate(row) if f == fret]
        count += 1
        for a, b in zip(strings, strings[1:]):
            if any(row[s] < fret for s in range(a + 1, b)):
                count += 1
    return count


def lowest_fret_window(position):
    """Where the lowest fretted fret may lie; a chord without a position sits in the first frets
    (up to the fourth, where the first-position G# barre lies)."""
    if position is None:
        return 1, 4
    return max(1, position - 2), position + 2


def string_options(string, tones, low, high):
    options = [-1]
    if pitch(string, 0) in tones:
        options.append(0)
    options += [f for f in range(low, min(HIGHEST_FRET, high) + 1) if pitch(string, f) in tones]
    return options


def interior_mutes(row):
    sounding = [s for s, f in enumerate(row) if f >= 0]
    return sum(1 for s in range(sounding[0], sounding[-1] + 1) if row[s] < 0)


def playable(row, chord):
    """Hard rules: the chord's tones and nothing else, one hand, near the position."""
    sounding = [s for s, f in enumerate(row) if f >= 0]
    if len(sounding) < MIN_SOUNDING or interior_mutes(row) > 1:
        return False
    pcs = {pitch(s, row[s]) for s in sounding}
    if not chord.required() <= pcs:
        return False
    if chord.bass is not None and pitch(sounding[0], row[sounding[0]]) != chord.bass:
        return False
    fretted = [f for f in row if f > 0]
    low, high = lowest_fret_window(chord.position)
    if not fretted:
        return chord.position is None
    if not low <= min(fretted) <= high or max(fretted) - min(fretted) > MAX_SPAN:
        return False
    return fingers(row) <= MAX_FINGERS


def score(row, chord):
    """Higher is better: root in the bass, full and compact shapes, the position's own fret."""
    sounding = [s for s, f in enumerate(row) if f >= 0]
    fretted = [f for f in row if f > 0]
    pcs = {pitch(s, row[s]) for s in sounding}
    bass = pitch(sounding[0], row[sounding[0]])
    value = 3.0 * len(sounding)
    value += 15 if bass == chord.root or chord.bass is not None else 0
    value -= 0 if chord.root in pcs else 6
    value += 2 * len(pcs - chord.required())  # optional tones that colour the chord
    value -= 8 * interior_mutes(row)
    value -= 1.0 * (5 - sounding[-1])  # silent treble strings
    value -= 1.5 * fingers(row)
    if fretted:
        span = max(fretted) - min(fretted)
        value -= 1.5 * span + (3 if span == MAX_SPAN else 0)  # the full stretch is hard
        if chord.position is None:
            value -= 1.0 * max(fretted)
        else:
            value -= 5.0 * abs(min(fretted) - chord.position)
    opens = row.count(0)
    if chord.position is None and (not fretted or max(fretted) <= 3):
        value += 1.0 * opens  # an open-position chord rings best with its open strings
    elif chord.position is not None and chord.position >= 3:
        value -= (8.0 if chord.position >= 5 else 5.0) * opens  # a movable shape up the neck
    return value


def candidates(chord):
    """Every playable row for the chord."""
    tones = chord.tones()
    low, high = lowest_fret_window(chord.position)
    options = [string_options(s, tones, low, high + MAX_SPAN) for s in range(6)]
    found = []

    def walk(string, row, lo, hi):
        if string == 6:
            if playable(row, chord):
                found.append(tuple(row))
            return
        for fret in options[string]:
            nlo, nhi = (min(lo, fret), max(hi, fret)) if fret > 0 else (lo, hi)
            if nhi - nlo > MAX_SPAN:
                continue
            row.append(fret)
            walk(string + 1, row, nlo, nhi)
            row.pop()

    walk(0, [], 99, -1)
    return found


def best_rows(chord, count=1, avoid=()):
    """The best rows for the chord, best first, skipping rows in avoid; ties go to the lower row."""
    ranked = sorted(candidates(chord), key=lambda r: (-score(r, chord), r))
    ranked = [r for r in ranked if r not in avoid]
    if len(ranked) < count:
        raise ValueError("no playable row for %s" % (chord,))
    return ranked[:count]
