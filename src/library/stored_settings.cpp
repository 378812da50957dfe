// Preference key families, the colour list text, chord rows from stored text and the merge of
// stored library edits.
#include "library/stored_settings.h"

namespace plectrum {

// Names the preference keys and lays stored texts over the library tables. mergeStoredLibrary
// reads by the same key functions that the Saves write with, so a changed prefix would lose sight
// of values already stored. Each stored chord row goes through overlayChordRowText, which replaces
// single cells, so a damaged text still leaves a full row.
std::string groupNameKey(int groupIndex) {
  return "groupName" + std::to_string(groupIndex);
}
std::string chordNamesKey(int libraryIndex) {
  return "chordNames" + std::to_string(libraryIndex);
}
std::string chordNotesKey(int libraryIndex) {
  return "chordNotes" + std::to_string(libraryIndex);
}

std::string collorPrefsText(const std::vector<std::string>& collorIds) {
  std::string text;
  for (size_t k = 0; k < collorIds.size(); ++k) {
    if (k > 0) text += '|';
    text += collorIds[k];
  }
  return text;
}

// For example, "5|x|30|-1" sets cell 0 to 5 and cell 3 to -1; the other four cells stay.
void overlayChordRowText(std::string_view text, ChordRow& row) {
  size_t start = 0;
  for (int k = 0; k < kStringCount && start <= text.size(); ++k) {
    size_t bar = text.find('|', start);
    std::string_view field =
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    std::optional<int> fret = parseDecimalInt(field);
    if (fret && *fret >= kNotPlayed && *fret <= kHighestFret) row[k] = *fret;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

// The tables must already be filled: they set the loop bounds and supply whatever is not stored.
void mergeStoredLibrary(PreferenceStore& prefs, DataScript& library) {
  for (int g = 0; g < static_cast<int>(library.allGroupNames.size()); ++g) {
    library.allGroupNames[g] = prefs.getString(groupNameKey(g), library.allGroupNames[g]);
  }
  for (int i = 0; i < static_cast<int>(library.allChordNames.size()); ++i) {
    std::string name = prefs.getString(chordNamesKey(i), kNoData);
    if (name != kNoData) library.allChordNames[i] = name;
    std::string row = prefs.getString(chordNotesKey(i), kNoData);
    if (row != kNoData) overlayChordRowText(row, library.allChordNotes[i]);
  }
}

}  // namespace plectrum
