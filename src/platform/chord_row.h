// A chord row: one fret per string, index = string number - 1; -1 is a string not played. Its
// text form is the one the settings store and the listings show.
#pragma once

#include <array>
#include <string>

namespace plectrum {

inline constexpr int kStringCount = 6;
inline constexpr int kNotPlayed = -1;
inline constexpr int kHighestFret = 23;

using ChordRow = std::array<int, kStringCount>;

// "-1|0|2|2|2|0" for the A major row.
std::string chordRowText(const ChordRow& row);

}  // namespace plectrum
