// Shortening a path to a width.
#include "desktop/gui/fitted_path.h"

#include "platform/utf8_text.h"

namespace plectrum::desktop {

std::string fittedPath(const std::string& path, const std::string& home, float maxWidth,
                       const std::function<float(std::string_view)>& width) {
  std::string shown = path;
  if (!home.empty() && home != "/" && path.compare(0, home.size(), home) == 0 &&
      (path.size() == home.size() || path[home.size()] == '/')) {
    shown = "~" + path.substr(home.size());
  }
  if (width(shown) <= maxWidth) return shown;
  // Keep the file's name whole and as much of the path's start as fits before it.
  std::size_t slash = shown.rfind('/');
  std::string name = slash == std::string::npos ? shown : shown.substr(slash);
  std::string start = slash == std::string::npos ? std::string() : shown.substr(0, slash);
  for (int keep = utf8Length(start); keep >= 0; --keep) {
    std::string candidate = utf8Prefix(start, keep) + "..." + name;
    if (width(candidate) <= maxWidth) return candidate;
  }
  // Not even the name fits: its end, which tells one take from another.
  int length = utf8Length(name);
  for (int keep = length; keep > 0; --keep) {
    std::string candidate = "..." + name.substr(utf8Offset(name, length - keep));
    if (width(candidate) <= maxWidth) return candidate;
  }
  return "...";
}

}  // namespace plectrum::desktop
