// UTF-8 counting and cutting; see utf8_text.h.
#include "platform/utf8_text.h"

namespace plectrum {

namespace {

bool isContinuation(char c) {
  // UTF-8 bytes after a character's first have the top bits 10.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

int utf8Length(std::string_view text) {
  int count = 0;
  for (char c : text) count += isContinuation(c) ? 0 : 1;
  return count;
}

std::size_t utf8Offset(std::string_view text, int characters) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(text[i])) continue;
    // For "é1" (C3 A9 31) and characters 1, C3 raises seen to 1, A9 is skipped and 31 returns
    // offset 2.
    if (seen++ == characters) return i;
  }
  return text.size();
}

std::string utf8Prefix(std::string_view text, int characters) {
  // A negative count would never equal seen and would keep the whole text, so it becomes 0.
  return std::string(text.substr(0, utf8Offset(text, characters < 0 ? 0 : characters)));
}

}  // namespace plectrum
