// Clicking one exact control of the recording GUI, and naming the styles it recorded.
#include "support/screen_driver.h"

#include <gtest/gtest.h>

namespace plectrum::fake {

namespace {

bool matches(const Control& control, const Target& target) {
  if (control.kind != target.kind) return false;
  if (target.image.valid()) return control.image == target.image;
  return control.caption == target.caption && !control.image.valid();
}

// The fake GUI counts click occurrences over every clickable control with the same caption
// (or image), whatever its kind.
int clickOccurrence(const FakeGui& gui, const Control& wanted, const Target& target) {
  int occurrence = 0;
  for (const Control& control : gui.controls()) {
    if (&control == &wanted) return occurrence;
    if (!control.clickable()) continue;
    bool sameKey = target.image.valid()
                       ? control.image == target.image
                       : control.caption == target.caption && !control.image.valid();
    if (sameKey) ++occurrence;
  }
  return occurrence;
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
  int occurrence = clickOccurrence(rig.gui, *control, target);
  if (target.image.valid()) {
    rig.gui.clickImage(target.image, occurrence);
  } else {
    rig.gui.clickCaption(target.caption, occurrence);
  }
  rig.pass();
  EXPECT_FALSE(rig.gui.clickMissed()) << "the click on \"" << target.caption << "\" found nothing";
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
  Target target{kind, wanted.caption, wanted.image};
  int occurrence = clickOccurrence(rig.gui, wanted, target);
  if (target.image.valid()) {
    rig.gui.clickImage(target.image, occurrence);
  } else {
    rig.gui.clickCaption(target.caption, occurrence);
  }
  rig.pass();
  EXPECT_FALSE(rig.gui.clickMissed());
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
