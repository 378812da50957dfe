// Reading a whole decimal int from text, as the settings store it and the command line takes it.
#pragma once

#include <optional>
#include <string_view>

namespace plectrum {

// A decimal int in the stored format: optional "-", digits, nothing else, within int range.
std::optional<int> parseDecimalInt(std::string_view text);

}  // namespace plectrum
