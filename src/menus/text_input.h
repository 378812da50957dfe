// Cleaning of the names typed into the editor's text fields. The field separator "|" of the
// stored chord rows never enters a name, and a name never grows past its limit, whatever the
// platform's text field allowed (some count bytes, some characters).
#pragma once

#include <string>

namespace plectrum {

inline constexpr int kGroupNameLimit = 20;
inline constexpr int kChordNameLimit = 10;
// What the name fields refuse at the key, so a typed "|" never reaches the name and the next
// key is not lost to the bar's removal.
inline constexpr const char* kRefusedInNames = "|";

// What a name field stores: bars removed, then cut to the limit. A name that was already longer
// (a built-in song title, say) is kept whole until the user shortens it: only typing is limited,
// so opening the editor and saving never cuts a name.
std::string cleanName(const std::string& typed, const std::string& before, int maxCharacters);

}  // namespace plectrum
