// Bar removal and the character limit of the name fields.
#include "menus/text_input.h"

namespace plectrum {

namespace {

// Continuation bytes (10xxxxxx) belong to the character that a lead byte began.
bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string withoutBars(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (c != '|') kept += c;
  }
  return kept;
}

std::string firstCharacters(const std::string& text, int maxCharacters) {
  int started = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    bool startsCharacter = i == 0 || !isContinuationByte(text[i]);
    if (startsCharacter && started++ == maxCharacters) return text.substr(0, i);
  }
  return text;
}

std::string cleanName(const std::string& typed, int maxCharacters) {
  return firstCharacters(withoutBars(typed), maxCharacters);
}

}  // namespace plectrum
