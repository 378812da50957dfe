// Driving the menus of a TestRig the way a user does: find a control drawn in a pass and click
// exactly that one in the next pass, even where several controls share a caption (the "Back"
// of a top bar and the "Back" inside its window). Also tells the four GUI styles apart.
#pragma once

#include <string>

#include "support/test_rig.h"

namespace plectrum::fake {

// What a test clicks: the occurrence-th control of this kind with this caption, or with this
// image when the image is valid.
struct Target {
  ControlKind kind = ControlKind::Button;
  std::string caption;
  Texture image;
  int occurrence = 0;
};

// Draws a pass, finds the target in it, then clicks it in a second pass. Returns false (and
// fails the test) when the target was not drawn.
bool clickTarget(TestRig& rig, const Target& target);

// Draws a pass and clicks the index-th control of this kind in the next one, whatever its
// caption: a tile, a grid cell or a list row.
bool clickNth(TestRig& rig, ControlKind kind, int index);

// The control of the last pass that matches the target, or nullptr.
const Control* findTarget(const FakeGui& gui, const Target& target);

// Gives each of the four styles a font of its own so that a recorded style names its field.
void markStyles(StartScript& script);
// "menuStyle", "emptyButton", "specialButton", "inputStyle", or "" for none of them.
std::string styleName(const StartScript& script, const GuiStyle& style);

}  // namespace plectrum::fake
