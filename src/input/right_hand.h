// The right hand's chords: the notes a chord row sounds on each string, as the strip would
// strike them (above the capo, in the player's tuning).
#pragma once

#include "core/start_script.h"

namespace plectrum {

// A chosen chord is heard softly, and a little slower than a player's strum.
inline constexpr StrokeTouch kChosenChordTouch{.velocity = 64, .spreadMs = 15};

// Per string 1..6, the note id the row's fret sounds; -1 where it is not played or would fall
// outside the note table.
StrumChord strumChordOf(const StartScript& s, const ChordRow& row);

}  // namespace plectrum
