// The GUI's fonts: DejaVu Sans Bold rasterised once per pixel size into the Dear ImGui atlas,
// and the nearest of them for any size a style asks for.
#pragma once

#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace plectrum::desktop {

// The sizes the menus use for a screen this high: 4% and 6% of it, 3% and 5% between.
std::vector<int> menuFontSizes(int screenHeight);

class GuiFonts {
 public:
  // Adds one font per size to the atlas. When the DejaVu file is missing, says so on stderr
  // and uses Dear ImGui's built-in font at the same sizes.
  void build(ImFontAtlas& atlas, const std::vector<int>& sizes, int defaultSize);
  // The font rasterised nearest to `pixels` (0: the default size).
  ImFont* nearest(int pixels) const;
  int defaultSize() const { return defaultSize_; }

 private:
  struct Entry {
    int pixels = 0;
    ImFont* font = nullptr;
  };
  std::vector<Entry> fonts_;
  int defaultSize_ = 13;
};

}  // namespace plectrum::desktop
