// A file's path in a line of limited width, as a notice names a saved file: the home folder as
// "~", and where that is still too wide the middle of the folders cut out for "...", so that the
// start of the path and the file's own name stay readable.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plectrum::desktop {

// width(text): how wide a text is drawn, in the same unit as maxWidth.
std::string fittedPath(const std::string& path, const std::string& home, float maxWidth,
                       const std::function<float(std::string_view)>& width);

}  // namespace plectrum::desktop
