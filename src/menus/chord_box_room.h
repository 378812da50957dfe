// Where the chord box goes in a screen's top bar, which the controls and captions of the screen
// fill from end to end: in the widest stretch that no control and no caption's text covers, as
// big as a box is drawn there (or smaller, to fit), and not at all where no stretch is wide
// enough to read one. Windows of every shape leave room in different places.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui.h"

namespace plectrum {

// The stretch of the top bar, from left to right in pixels, that something drawn there covers.
struct BarSpan {
  float left;
  float right;
};

// A control's rectangle, all of it.
BarSpan controlSpan(Rect rect);
// What a caption drawn in `rect` covers: its text, centred or from the left as the style draws
// it (a wrapping style keeps within the rectangle).
BarSpan captionSpan(Gui& gui, Rect rect, const std::string& text, const GuiStyle& style);

// The box's rectangle in a top bar of height 0.15 h across width w, clear of every span taken.
std::optional<Rect> chordBoxRoom(float w, float h, const std::vector<BarSpan>& taken);

}  // namespace plectrum
