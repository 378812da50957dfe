// UTF-8 counting and cutting, for limits that count characters, not bytes.
#pragma once

#include <string>
#include <string_view>

namespace plectrum {

// The number of characters (code points) in UTF-8 text.
int utf8Length(std::string_view text);
// The byte offset at which the character numbered `characters` starts (the size if fewer).
std::size_t utf8Offset(std::string_view text, int characters);
// At most `characters` characters of text, never cutting one in two.
std::string utf8Prefix(std::string_view text, int characters);

}  // namespace plectrum
