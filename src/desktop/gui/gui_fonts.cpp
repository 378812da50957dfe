// Font loading for the GUI; see gui_fonts.h.
#include "desktop/gui/gui_fonts.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace plectrum::desktop {

namespace {

// Fonts are rasterised once per wanted pixel size, from this file or from the built-in font, and
// kept as pairs of size and pointer. build fills that list and nearest searches it, so build has
// to run before nearest can return a font. The pointers belong to the atlas and are valid only
// until it is cleared.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSmallestFont = 8;
constexpr int kLargeFont = 24;

// Latin scripts and the punctuation and music signs a chord or group name may hold.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC,
                                    0x20AC, 0x2190, 0x2193, 0x266D, 0x266F, 0};

}  // namespace

std::vector<int> menuFontSizes(int screenHeight) {
  std::vector<int> sizes;
  for (float factor : {0.03f, 0.04f, 0.05f, 0.06f}) {
    // A height of 720 gives 21, 28, 36 and 43. Small screens can give the same size twice, which
    // build removes.
    sizes.push_back(std::max(kSmallestFont, static_cast<int>(screenHeight * factor)));
  }
  return sizes;
}

void GuiFonts::build(ImFontAtlas& atlas, const std::vector<int>& sizes, int defaultSize) {
  std::vector<int> wanted = sizes;
  wanted.push_back(defaultSize);
  std::sort(wanted.begin(), wanted.end());
  // unique drops only neighbouring repeats, so it relies on the sort before it.
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  bool haveFile = std::filesystem::exists(kFontPath);
  if (!haveFile) {
    std::fprintf(stderr, "plectrum: font %s not found; menus use Dear ImGui's built-in font\n",
                 kFontPath);
  }
  // A rebuild starts from an empty list, so no pointer from a cleared atlas stays behind.
  fonts_.clear();
  for (int pixels : wanted) {
    ImFontConfig config;
    // Sub-pixel oversampling only pays for small text; large sizes would just fill the atlas.
    config.OversampleH = pixels < kLargeFont ? 2 : 1;
    config.OversampleV = 1;
    config.SizePixels = static_cast<float>(pixels);
    // The atlas keeps the pointer to the glyph ranges until it is built, which is why they are a
    // constant and not a local array.
    ImFont* font =
        haveFile ? atlas.AddFontFromFileTTF(kFontPath, config.SizePixels, &config, kGlyphRanges)
                 : atlas.AddFontDefault(&config);
    if (font != nullptr) fonts_.push_back({pixels, font});
  }
  defaultSize_ = defaultSize;
}

ImFont* GuiFonts::nearest(int pixels) const {
  if (pixels <= 0) pixels = defaultSize_;
  const Entry* best = nullptr;
  for (const Entry& entry : fonts_) {
    // The list is sorted and only a strictly smaller distance wins, so a tie goes to the smaller
    // font: 22 between 20 and 24 picks 20.
    if (best == nullptr || std::abs(entry.pixels - pixels) < std::abs(best->pixels - pixels)) {
      best = &entry;
    }
  }
  // Null when no font was added; the caller needs its own fallback.
  return best != nullptr ? best->font : nullptr;
}

}  // namespace plectrum::desktop
