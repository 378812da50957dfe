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
    """Fingers the row needs. Only the index finger bars: it may lie across strings at the
    lowest fretted fret while other fingers press strings under it higher up. Every other
    finger presses one fret, on one string or flat across neighbouring strings at that fret.
    An open string cannot lie under the bar; a string not played may."""
    fretted = [s for s, f in enumerate(row) if f > 0]
    if not fretted:
        return 0
    low = min(row[s] for s in fretted)
    best = finger_runs(row, set())
    at_low = [s for s in fretted if row[s] == low]
    for first in at_low:
        for last in at_low:
            if last <= first or any(row[s] == 0 for s in range(first, last + 1)):
                continue
            barred = {s for s in range(first, last + 1) if row[s] == low}
            best = min(best, 1 + finger_runs(row, barred))
    return best


def finger_runs(row, covered):
    """One finger for each run of neighbouring strings pressed at one fret, outside covered."""
    count = 0
    previous = None  # (string, fret) of the last pressed string not covered
    for string, fret in enumerate(row):
        if fret > 0 and string not in covered:
            if previous != (string - 1, fret):
                count += 1
            previous = (string, fret)
        else:
            previous = None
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


def reach(row):
    """Frets beyond two between fretted neighbouring strings: the hand twists to reach them."""
    frets = [f for f in row if f != -1]
    return sum(max(0, abs(a - b) - 2) for a, b in zip(frets, frets[1:]) if a > 0 and b > 0)


def enclosed_opens(row):
    fretted = [s for s, f in enumerate(row) if f > 0]
    return sum(1 for s in range(fretted[0], fretted[-1]) if row[s] == 0) if fretted else 0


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
    # A power chord wants few strings; every other chord rings fuller with more.
    value = 4.0 * min(len(sounding), 4 if chord.suffix == "5" else 6)
    value += 20 if bass == chord.root or chord.bass is not None else 0
    value -= 0 if chord.root in pcs else 6
    value += 2 * len(pcs - chord.required())  # optional tones that colour the chord
    value -= 20 * interior_mutes(row)
    if chord.suffix != "5":
        value -= 2.0 * (5 - sounding[-1])  # silent treble strings need damping
    value -= 1.5 * fingers(row)
    if fretted:
        span = max(fretted) - min(fretted)
        value -= 1.5 * span + (5 if span == MAX_SPAN else 0)  # the full stretch is hard
        if chord.position is None:
            value -= 1.5 * max(fretted) + 1.0 * min(fretted)
        else:
            value -= 4.0 * abs(min(fretted) - chord.position)
    value -= 5.0 * reach(row)
    if fretted and max(fretted) >= 4:
        # Fingers would arch over an open string; high up the neck they hardly can.
        value -= (20.0 if min(fretted) >= 4 else 6.0) * enclosed_opens(row)
    opens = row.count(0)
    if chord.position is None:
        # An open-position chord rings best with its open strings; a barre shape needs none.
        value += (1.0 if not fretted or max(fretted) <= 3 else -1.0) * opens
    elif chord.position >= 3:
        value -= (12.0 if chord.position >= 5 else 5.0) * opens  # a movable shape up the neck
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


def part_of(row, other):
    """Whether row is other with some strings left silent."""
    return all(f == -1 or f == g for f, g in zip(row, other))


def best_row(chord, avoid=(), siblings=()):
    """The best row for the chord, skipping the rows in avoid and ranking lower the mere parts
    of its siblings' rows (other voicings of the same chord); ties go to the lower row."""
    def rank(row):
        echo = any(part_of(row, used) for used in siblings)
        return (-score(row, chord) + (8 if echo else 0), row)

    rows = [r for r in candidates(chord) if r not in avoid]
    if not rows:
        raise ValueError("no playable row for %s" % (chord,))
    return min(rows, key=rank)
