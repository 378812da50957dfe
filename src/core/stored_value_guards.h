// Start-up reads values that another program, an old version or a damaged file may have left
// in the store. These guards put each value back to its default when it would break the rules
// the rest of the controller relies on (indices in range, the tuning invariants), keeping
// everything else as stored.
#pragma once

#include <string>
#include <vector>

namespace plectrum {

int indexOrDefault(int value, int count, int defaultValue);
float finiteOrDefault(float value, float defaultValue);
float withinOrDefault(float value, float low, float high, float defaultValue);
std::string yesNoOrDefault(const std::string& value, const std::string& defaultValue);

// Keeps every open note within 0..49 and the start note's string-1 note within 0..72: a string
// whose stored offset breaks that falls back to its default offset; if the start note itself
// cannot satisfy it, the whole tuning falls back to the defaults.
void guardTuning(int& firstNoteId, std::vector<int>& startString);

// The colour list: 25 palette indices. A list of another length falls back to the default list;
// a piece that is not an index of the palette falls back to the default piece of its slot.
std::vector<std::string> guardCollorIds(const std::string& collorPrefs, int paletteSize);

std::vector<std::string> splitAtBars(const std::string& text);

}  // namespace plectrum
