// The user's chord library: built in, merged with the stored edits, chord by chord.
#include "library/chord_listing.h"

#include "library/data_script.h"
#include "library/stored_settings.h"

namespace plectrum {

std::vector<ListedChord> userChordLibrary(PreferenceStore& prefs) {
  DataScript library;
  library.DefaultData();
  mergeStoredLibrary(prefs, library);
  std::vector<ListedChord> chords;
  chords.reserve(library.allChordNames.size());
  for (int i = 0; i < static_cast<int>(library.allChordNames.size()); ++i) {
    chords.push_back({library.allGroupNames[i / kChordsPerGroup], library.allChordNames[i],
                      library.allChordNotes[i]});
  }
  return chords;
}

}  // namespace plectrum
