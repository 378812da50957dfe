// Bar removal and the character limit of the name fields.
#include "menus/text_input.h"

#include <algorithm>

#include "platform/utf8_text.h"

namespace plectrum {

namespace {

// The text without any "|".
std::string withoutBars(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (c != '|') kept += c;
  }
  return kept;
}

}  // namespace

std::string cleanName(const std::string& typed, const std::string& before, int maxCharacters) {
  int allowed = std::max(maxCharacters, utf8Length(withoutBars(before)));
  return utf8Prefix(withoutBars(typed), allowed);
}

}  // namespace plectrum
