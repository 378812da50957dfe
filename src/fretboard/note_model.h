// Note ids and their names: one semitone per id, "C0" for id 0 up to "C6" for id 72.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace plectrum {

// Open-string offsets of the default tuning above the start note, indexed by string number.
inline constexpr std::array<int, 7> kDefaultStringOffsets = {0, 4, 9, 14, 19, 23, 28};
inline constexpr int kDefaultFirstNoteId = 12;
inline constexpr int kMaxOpenNoteId = 49;  // an open note that still leaves room for fret 23

// The pitch name of id mod 12 followed by the octave id div 12: "C#1" for 13.
std::string noteName(int noteId);
std::vector<std::string> buildNoteNames(int count);

}  // namespace plectrum
