// Finding the top bar's widest free stretch for the chord box.
#include "menus/chord_box_room.h"

#include <algorithm>

namespace plectrum {

namespace {

constexpr float kBoxWidth = 0.15f;   // of the screen height, at full size
constexpr float kBoxHeight = 0.14f;  // in a bar 0.15 high
constexpr float kSmallestWidth = 0.08f;
constexpr float kMargin = 0.01f;  // kept clear on either side

}  // namespace

BarSpan controlSpan(Rect rect) {
  return {rect.x, rect.x + rect.width};
}

BarSpan captionSpan(Gui& gui, Rect rect, const std::string& text, const GuiStyle& style) {
  float width = gui.textWidth(text, style);
  if (style.wordWrap) width = std::min(width, rect.width);
  if (style.alignment != TextAnchor::MiddleCenter) return {rect.x, rect.x + width};
  float centre = rect.x + 0.5f * rect.width;
  return {centre - 0.5f * width, centre + 0.5f * width};
}

std::optional<Rect> chordBoxRoom(float w, float h, const std::vector<BarSpan>& taken) {
  std::vector<BarSpan> spans = taken;
  std::sort(spans.begin(), spans.end(),
            [](const BarSpan& a, const BarSpan& b) { return a.left < b.left; });
  float bestLeft = 0.0f, bestWidth = 0.0f, from = 0.0f;
  auto consider = [&](float to) {
    if (to - from > bestWidth) {
      bestLeft = from;
      bestWidth = to - from;
    }
  };
  for (const BarSpan& span : spans) {
    consider(std::min(span.left, w));
    from = std::max(from, span.right);
  }
  consider(w);
  float width = std::min(kBoxWidth * h, bestWidth - 2.0f * kMargin * h);
  if (width < kSmallestWidth * h) return std::nullopt;
  float height = width * kBoxHeight / kBoxWidth;
  // At the stretch's left end, beside what comes before it.
  return Rect{bestLeft + kMargin * h, 0.5f * (0.15f * h - height), width, height};
}

}  // namespace plectrum
