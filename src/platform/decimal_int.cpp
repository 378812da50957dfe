// Whole decimal ints from text, through std::from_chars: no locale, no leading space or "+".
#include "platform/decimal_int.h"

#include <charconv>

namespace plectrum {

std::optional<int> parseDecimalInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace plectrum
