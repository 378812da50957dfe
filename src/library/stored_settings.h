// Preference keys of the chord library (one per group or chord), the stored texts, and the
// start-up merge of stored library edits over the built-in library; the settings' keys are in
// the table of core/settings_table.h. The text form of a chord row and the
// reading of a stored int are shared with the platform (platform/chord_row.h, decimal_int.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/data_script.h"
#include "platform/chord_row.h"
#include "platform/decimal_int.h"
#include "platform/preference_store.h"

namespace plectrum {

// A stored chord name or row that reads exactly this counts as absent.
inline constexpr const char* kNoData = "NoData";

inline constexpr const char* kDefaultCollorPrefs =
    "1|1|2|2|3|4|5|6|7|7|8|9|10|11|12|13|13|13|13|14|15|16|17|18|19";

std::string groupNameKey(int groupIndex);
std::string chordNamesKey(int libraryIndex);
std::string chordNotesKey(int libraryIndex);

// The colour list text of the chord slots: their palette indices joined by "|".
std::string collorPrefsText(const std::vector<std::string>& collorIds);

// Lays a stored chord row text over row: field k replaces cell k when it is a decimal int in
// -1..23; a malformed field keeps that cell, fields past the sixth are ignored.
void overlayChordRowText(std::string_view text, ChordRow& row);

// Start-up merge: stored group names, chord names and chord rows over the library tables.
void mergeStoredLibrary(PreferenceStore& prefs, DataScript& library);

}  // namespace plectrum
