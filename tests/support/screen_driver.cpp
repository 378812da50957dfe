// Clicking one exact control of the recording GUI, and naming the styles it recorded.
#include "support/screen_driver.h"

#include <gtest/gtest.h>

namespace plectrum::fake {

namespace {

// The key a click is armed with: the image when the target has one, else the caption of a
// control without an image.
bool sameKey(const Control& control, const Target& target) {
  if (target.image.valid()) return control.image == target.image;
  return control.caption == target.caption && !control.image.valid();
}

bool matches(const Control& control, const Target& target) {
  return control.kind == target.kind && sameKey(control, target);
}

// The fake GUI counts click occurrences over every clickable control with the same caption
// (or image), whatever its kind.
int clickOccurrence(const FakeGui& gui, const Control& wanted, const Target& target) {
  int occurrence = 0;
  for (const Control& control : gui.controls()) {
    if (&control == &wanted) return occurrence;
    if (control.clickable() && sameKey(control, target)) ++occurrence;
  }
  return occurrence;
}

// Clicks exactly this control of the last pass in the next one.
void clickDrawn(TestRig& rig, const Control& control, const Target& target) {
  int occurrence = clickOccurrence(rig.gui, control, target);
  if (target.image.valid()) {
    rig.gui.clickImage(target.image, occurrence);
  } else {
    rig.gui.clickCaption(target.caption, occurrence);
  }
  rig.pass();
  EXPECT_FALSE(rig.gui.clickMissed()) << "the click on \"" << target.caption << "\" found nothing";
}

}  // namespace

const Control* findTarget(const FakeGui& gui, const Target& target) {
  int seen = 0;
  for (const Control& control : gui.controls()) {
    if (matches(control, target) && seen++ == target.occurrence) return &control;
  }
  return nullptr;
}

bool clickTarget(TestRig& rig, const Target& target) {
  rig.pass();
  const Control* control = findTarget(rig.gui, target);
  if (control == nullptr) {
    ADD_FAILURE() << "no control \"" << target.caption << "\" (image " << target.image.id
                  << ") in mode " << rig.script->mainMode;
    return false;
  }
  clickDrawn(rig, *control, target);
  return true;
}

bool clickNth(TestRig& rig, ControlKind kind, int index) {
  rig.pass();
  std::vector<const Control*> drawn = rig.gui.all(kind);
  if (index >= static_cast<int>(drawn.size())) {
    ADD_FAILURE() << "no control " << index << " of its kind in mode " << rig.script->mainMode;
    return false;
  }
  const Control& wanted = *drawn[index];
  clickDrawn(rig, wanted, {kind, wanted.caption, wanted.image});
  return true;
}

void markStyles(StartScript& script) {
  script.menuStyle.font = Font{11};
  script.emptyButton.font = Font{12};
  script.specialButton.font = Font{13};
  script.inputStyle.font = Font{14};
}

std::string styleName(const StartScript& script, const GuiStyle& style) {
  if (style.font == script.menuStyle.font) return "menuStyle";
  if (style.font == script.emptyButton.font) return "emptyButton";
  if (style.font == script.specialButton.font) return "specialButton";
  if (style.font == script.inputStyle.font) return "inputStyle";
  return "";
}

}  // namespace plectrum::fake
