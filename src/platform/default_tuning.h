// The guitar's default tuning. The scene numbers its fret colliders and strip strings by it, the
// controller falls back to it and the MIDI player starts from it, so it is one table for all.
#pragma once

#include <array>

namespace plectrum {

// Open-string offsets of the default tuning above the start note, indexed by string number.
inline constexpr std::array<int, 7> kDefaultStringOffsets = {0, 4, 9, 14, 19, 23, 28};
inline constexpr int kDefaultFirstNoteId = 12;

}  // namespace plectrum
