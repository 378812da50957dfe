// A chord row: one fret per string, index = string number - 1; -1 is a string not played.
#pragma once

#include <array>

namespace plectrum {

inline constexpr int kStringCount = 6;
inline constexpr int kNotPlayed = -1;
inline constexpr int kHighestFret = 23;

using ChordRow = std::array<int, kStringCount>;

}  // namespace plectrum
