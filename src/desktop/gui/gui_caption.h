// Captions drawn by the GUI itself, since Dear ImGui's buttons neither wrap nor centre several
// lines: "\n" starts a line in every style, word-wrapping styles also break at spaces to fit
// the rectangle, centred styles centre every line and the whole block.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gui.h"

struct ImDrawList;
struct ImFont;
struct ImRect;

namespace plectrum::desktop {

struct CaptionLine {
  std::string_view text;
  float width = 0.0f;
};

// The lines of a caption at `size` pixels; wrapWidth <= 0 breaks only at "\n".
std::vector<CaptionLine> captionLines(const ImFont& font, float size, std::string_view text,
                                      float wrapWidth);

// Draws the caption inside rect in the style's size, alignment, wrapping and colour, over a
// faint shadow that keeps it readable on any background. A caption wider than roomWidth (the
// most it may cover, its own width included) is drawn smaller, so that it fits.
void paintCaption(ImDrawList& list, const ImFont& font, const ImRect& rect, std::string_view text,
                  const GuiStyle& style, int defaultSize, float roomWidth);

}  // namespace plectrum::desktop
