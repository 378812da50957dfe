// The current chord as a chord box: which frets the box shows and what it marks on each string.
#pragma once

#include <vector>

#include "platform/gui.h"

namespace plectrum {

// A box shows at least this many frets; a chord that reaches no higher starts at the nut.
inline constexpr int kChordBoxFrets = 4;

// The box of a chord row (string 1 first). mirrored: string 1 on the right, as a left-handed
// player sees the neck.
ChordBoxView chordBoxOf(const std::vector<int>& row, bool mirrored);

}  // namespace plectrum
