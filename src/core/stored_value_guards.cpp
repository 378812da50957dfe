// Guards for stored values read at start-up.
#include "core/stored_value_guards.h"

#include <cmath>

#include "library/stored_settings.h"
#include "platform/default_tuning.h"

namespace plectrum {

// Replaces stored values that fail a range, finiteness or spelling test with a default, and
// returns the others as they are. The small helpers judge one value each and take the default on
// trust, without testing it. guardTuning repairs its arguments in place, string by string;
// guardCollorIds splits its list with splitAtBars and repairs it piece by piece.
int indexOrDefault(int value, int count, int defaultValue) {
  return value >= 0 && value < count ? value : defaultValue;
}

float finiteOrDefault(float value, float defaultValue) {
  return std::isfinite(value) ? value : defaultValue;
}

float withinOrDefault(float value, float low, float high, float defaultValue) {
  return std::isfinite(value) && value >= low && value <= high ? value : defaultValue;
}

std::string yesNoOrDefault(const std::string& value, const std::string& defaultValue) {
  return value == "yes" || value == "no" ? value : defaultValue;
}

namespace {

constexpr int kMaxOpenNoteId = 49;  // an open note that still leaves room for fret 23

bool openNoteInRange(int firstNoteId, int offset) {
  long note = static_cast<long>(firstNoteId) + offset;
  return note >= 0 && note <= kMaxOpenNoteId;
}

bool startNoteLabelInRange(int firstNoteId) {
  long note = static_cast<long>(firstNoteId) + kDefaultStringOffsets[1];
  return note >= 0 && note <= 72;
}

}  // namespace

void guardTuning(int& firstNoteId, std::vector<int>& startString) {
  bool tuningHolds = startNoteLabelInRange(firstNoteId);
  for (int s = 1; s <= 6 && tuningHolds; ++s) {
    // startString is read at 1 to 6, so it needs at least seven elements. With firstNoteId 40, a
    // stored offset of 12 gives 52, above 49, and is replaced; the next line tests again because
    // the default offset can fail too.
    if (!openNoteInRange(firstNoteId, startString[s])) startString[s] = kDefaultStringOffsets[s];
    tuningHolds = openNoteInRange(firstNoteId, startString[s]);
  }
  if (tuningHolds) return;
  firstNoteId = kDefaultFirstNoteId;
  startString.assign(kDefaultStringOffsets.begin(), kDefaultStringOffsets.end());
}

// N bars give N + 1 pieces, empty ones included: "3||7" gives "3", "" and "7", and an empty text
// gives one empty piece.
std::vector<std::string> splitAtBars(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t bar = text.find('|', start);
    pieces.push_back(
        text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return pieces;
    start = bar + 1;
  }
}

std::vector<std::string> guardCollorIds(const std::string& collorPrefs, int paletteSize) {
  std::vector<std::string> defaults = splitAtBars(kDefaultCollorPrefs);
  std::vector<std::string> pieces = splitAtBars(collorPrefs);
  if (pieces.size() != defaults.size()) return defaults;
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::optional<int> index = parseDecimalInt(pieces[k]);
    if (!index || *index < 0 || *index >= paletteSize) pieces[k] = defaults[k];
  }
  return pieces;
}

}  // namespace plectrum
