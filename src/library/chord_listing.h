// The chord library as the user has it, for a listing outside the controller (the program's
// --list-chords): the built-in library with the edits stored in the settings laid over it.
#pragma once

#include <string>
#include <vector>

#include "platform/chord_row.h"
#include "platform/preference_store.h"

namespace plectrum {

struct ListedChord {
  std::string groupName;
  std::string chordName;
  ChordRow row;
};

// Every chord in library order (index = group index x 25 + slot), read from prefs only.
std::vector<ListedChord> userChordLibrary(PreferenceStore& prefs);

}  // namespace plectrum
