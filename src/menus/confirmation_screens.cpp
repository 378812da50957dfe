// The two confirmations: leaving the application, and the factory reset of every stored value.
#include "core/start_script.h"
#include "menus/screen_size.h"
#include "platform/screen_modes.h"

namespace plectrum {

void StartScript::drawExitScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  gui.label({0.2f * w, 0.2f * h, 0.6f * w, 0.2f * h}, "Exit! Are you sure?", emptyButton);
  if (gui.button({0.1f * w, 0.5f * h, 0.3f * w, 0.2f * h}, "Exit", emptyButton)) {
    platform.application->quit();
  }
  if (gui.button({0.6f * w, 0.5f * h, 0.3f * w, 0.2f * h}, "Back", emptyButton)) {
    // The chord editors play on the strip, which their own "Exit" hid.
    if (oldMainMode == kModeEditChord || oldMainMode == kModeChooseChord) {
      specialStrings->setActive(true);
    }
    mainMode = oldMainMode;
  }
}

void StartScript::drawResetAllScreen() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  gui.label({0.15f * h, 0.1f * h, w - 0.3f * h, 0.15f * h}, "Reset All Groups, Chords, Notes...",
            inputStyle);
  gui.label({0.15f * h, 0.3f * h, w - 0.3f * h, 0.15f * h}, "You will lose all stored data!",
            inputStyle);
  gui.label({0.15f * h, 0.5f * h, w - 0.3f * h, 0.15f * h}, "Are you surre?", inputStyle);
  // DefaultData ends in "options" with its own ad step.
  if (gui.button({0.15f * h, 0.7f * h, 0.2f * h, 0.1f * h}, "Yes", emptyButton)) DefaultData();
  if (gui.button({w - 0.35f * h, 0.7f * h, 0.2f * h, 0.1f * h}, "No", emptyButton)) {
    goTo(kModeOptions);
  }
}

}  // namespace plectrum
