// Bar removal and the character limit of the name fields.
#include "menus/text_input.h"

#include <algorithm>

namespace plectrum {

namespace {

// Continuation bytes (10xxxxxx) belong to the character that a lead byte began.
bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The text without any "|".
std::string withoutBars(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (c != '|') kept += c;
  }
  return kept;
}

// The first maxCharacters characters of UTF-8 text; a multi-byte character is never cut.
std::string firstCharacters(const std::string& text, int maxCharacters) {
  int started = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    bool startsCharacter = i == 0 || !isContinuationByte(text[i]);
    if (startsCharacter && started++ == maxCharacters) return text.substr(0, i);
  }
  return text;
}

int characterCount(const std::string& text) {
  int count = 0;
  for (char c : text) count += isContinuationByte(c) ? 0 : 1;
  return count;
}

}  // namespace

std::string cleanName(const std::string& typed, const std::string& before, int maxCharacters) {
  int allowed = std::max(maxCharacters, characterCount(withoutBars(before)));
  return firstCharacters(withoutBars(typed), allowed);
}

}  // namespace plectrum
