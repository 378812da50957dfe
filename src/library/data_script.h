// The chord library: 100 groups of 25 chords, each a name and a chord row. Library chord
// index = group index x 25 + slot.
#pragma once

#include <string>
#include <vector>

#include "platform/chord_row.h"

namespace plectrum {

inline constexpr int kGroupCount = 100;
inline constexpr int kChordsPerGroup = 25;
inline constexpr int kLibraryChordCount = kGroupCount * kChordsPerGroup;

class DataScript {
 public:
  // The engine's start routine: the tables stay empty until the controller calls DefaultData.
  void Start() {}

  // Replaces the three tables with fresh copies of the built-in library.
  void DefaultData();

  std::vector<std::string> allGroupNames;  // 100
  std::vector<std::string> allChordNames;  // 2500
  std::vector<ChordRow> allChordNotes;     // 2500 rows
};

}  // namespace plectrum
