// Caption layout and painting; see gui_caption.h.
#include "desktop/gui/gui_caption.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/utf8_text.h"

namespace plectrum::desktop {

namespace {

// A caption is cut into lines at line breaks, and by addWrapped at spaces when a wrap width is
// given; each line carries its measured width. paintCaption picks the size, lays the lines out,
// shrinks and lays them out again if they are too wide, then paints each one over its shadow. The
// lines are views into the caller's text, so that text must outlive them.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// FLT_MAX and a wrap width of 0 switch off both limits, so this is the full width of one unbroken
// line.
float widthOf(const ImFont& font, float size, const char* begin, const char* end) {
  return font.CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end).x;
}

void addWrapped(std::vector<CaptionLine>& lines, const ImFont& font, float size, const char* begin,
                const char* end, float wrapWidth) {
  // The word wrap call takes a factor on the font's own size, not pixels: drawing at 30 from a
  // font of 20 gives 1.5.
  float scale = size / font.FontSize;
  const char* p = begin;
  do {
    const char* breakAt = font.CalcWordWrapPositionA(scale, p, end, wrapWidth);
    // Not even one character fits: take one whole character anyway, so the line moves on.
    if (breakAt <= p && p < end) {
      breakAt = p + utf8Offset({p, static_cast<std::size_t>(end - p)}, 1);
    }
    // Blanks before the break are left out of the line, or they would count in its width and push
    // centred text to the left.
    const char* lineEnd = breakAt;
    while (lineEnd > p && isBlank(lineEnd[-1])) --lineEnd;
    lines.push_back({{p, static_cast<std::size_t>(lineEnd - p)}, widthOf(font, size, p, lineEnd)});
    // The next line starts after the blanks at the break, so it is not indented by them.
    p = breakAt;
    while (p < end && isBlank(*p)) ++p;
  } while (p < end);
}

ImU32 toColour(const Color& c, float alphaFactor = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alphaFactor));
}

// Dark behind light text, light behind dark text.
ImU32 shadowFor(const Color& c) {
  // The weights follow how bright each primary looks: white gives 1.0 and a dark shadow, pure blue
  // only 0.0722 and a light one.
  float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return luminance > 0.5f ? toColour({0.0f, 0.0f, 0.0f, c.a}, 0.75f)
                          : toColour({1.0f, 1.0f, 1.0f, c.a}, 0.45f);
}

// How far to move a line so that its capital letters, not its line box, sit on the centre.
float capitalsOffset(const ImFont& font, float size) {
  const ImFontGlyph* glyph = font.FindGlyphNoFallback('H');
  // Without an H to measure, the line box itself is centred.
  if (glyph == nullptr) return 0.0f;
  float scale = size / font.FontSize;
  // At size 20 from a font of 20, an H reaching from 4 to 18 has its middle at 11, so the line
  // moves by 10 - 11 = -1, one pixel up.
  return size * 0.5f - (glyph->Y0 + glyph->Y1) * 0.5f * scale;
}

}  // namespace

std::vector<CaptionLine> captionLines(const ImFont& font, float size, std::string_view text,
                                      float wrapWidth) {
  std::vector<CaptionLine> lines;
  const char* p = text.data();
  const char* end = p + text.size();
  // The text after the last line break is a line too, even when empty: "A\n" gives two lines, and
  // an empty text gives one.
  while (true) {
    const char* lineEnd = p;
    while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
    if (wrapWidth > 0.0f && lineEnd > p) {
      addWrapped(lines, font, size, p, lineEnd, wrapWidth);
    } else {
      lines.push_back(
          {{p, static_cast<std::size_t>(lineEnd - p)}, widthOf(font, size, p, lineEnd)});
    }
    if (lineEnd == end) break;
    p = lineEnd + 1;
  }
  return lines;
}

void paintCaption(ImDrawList& list, const ImFont& font, const ImRect& rect, std::string_view text,
                  const GuiStyle& style, int defaultSize, float roomWidth) {
  if (text.empty()) return;
  float size = static_cast<float>(style.fontSize > 0 ? style.fontSize : defaultSize);
  float inset = std::floor(size * 0.15f);
  // At least 1, because captionLines takes 0 to mean no wrapping, which a very narrow rectangle
  // would otherwise switch on.
  float wrapWidth = style.wordWrap ? std::max(1.0f, rect.GetWidth() - 2.0f * inset) : 0.0f;
  std::vector<CaptionLine> lines = captionLines(font, size, text, wrapWidth);
  float widest = 0.0f;
  for (const CaptionLine& line : lines) widest = std::max(widest, line.width);
  if (widest > roomWidth && roomWidth > 0.0f) {
    // Size 24 with a widest line of 300 in a room of 200 becomes 16. The lines are then laid out
    // again, since their widths and breaks belong to the old size.
    size = std::floor(size * roomWidth / widest);
    if (size < 1.0f) return;
    lines = captionLines(font, size, text, wrapWidth);
  }
  bool centred = style.alignment == TextAnchor::MiddleCenter;
  float blockHeight = size * static_cast<float>(lines.size());
  float y =
      centred ? rect.GetCenter().y - blockHeight * 0.5f + capitalsOffset(font, size) : rect.Min.y;
  float shadow = std::max(1.0f, std::round(size / 18.0f));
  ImU32 colour = toColour(style.textColor);
  ImU32 shadowColour = shadowFor(style.textColor);
  for (const CaptionLine& line : lines) {
    float x = centred ? rect.GetCenter().x - line.width * 0.5f : rect.Min.x + inset;
    // Whole pixels keep the glyphs sharp; y itself keeps its fraction, so rounding does not add up
    // over the lines.
    ImVec2 at(std::floor(x), std::floor(y));
    const char* begin = line.text.data();
    const char* end = begin + line.text.size();
    // The shadow goes first so that the text covers it.
    list.AddText(&font, size, ImVec2(at.x + shadow, at.y + shadow), shadowColour, begin, end);
    list.AddText(&font, size, at, colour, begin, end);
    y += size;
  }
}

}  // namespace plectrum::desktop
