// The GUI pass: the screen of the current mode, then the confirmation mark over it.
#include <string_view>

#include "core/start_script.h"
#include "menus/screen_size.h"
#include "platform/icon_slots.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

using ScreenRoutine = void (StartScript::*)();

struct Screen {
  std::string_view mode;
  ScreenRoutine draw;
};

// Compared in this order; the first match is the screen of the pass.
constexpr Screen kScreens[] = {
    {kModeExit, &StartScript::drawExitScreen},
    {kModeReady, &StartScript::drawReadyScreen},
    {kModeOptions, &StartScript::drawOptionsScreen},
    {kModeRhythm, &StartScript::drawRhythmScreen},
    {kModeGroupMode, &StartScript::drawGroupModeScreen},
    {kModeChordMode, &StartScript::drawChordModeScreen},
    {kModeCollors, &StartScript::drawCollorsScreen},
    {kModeEditCollor, &StartScript::drawEditCollorScreen},
    {kModeEditChord, &StartScript::drawEditChordScreen},
    {kModeChooseChord, &StartScript::drawChooseChordScreen},
    {kModeResetAll, &StartScript::drawResetAllScreen},
    {kModeContinue, &StartScript::drawContinueScreen},
};

}  // namespace

void StartScript::DrawMenus() {
  // The screen is chosen once: a button that changes the mode takes effect from the next pass.
  for (const Screen& screen : kScreens) {
    if (mainMode == screen.mode) {
      (this->*screen.draw)();
      break;
    }
  }
  drawConfirmationMark();
  followMidiChord();
  keepPatternInStep();
}

// The mark says the Save is kept: its passes begin once the store has the Save.
bool StartScript::confirmationMarkShows() const {
  return confirmationMarkPending() && platform.prefs->changesSaved();
}

void StartScript::drawConfirmationMark() {
  if (!confirmationMarkShows()) return;
  --showMessageId;
  auto [w, h] = screenSizeOf(*this);
  platform.gui->imageButton({0.5f * w - 0.05f * h, 0.45f * h, 0.1f * h, 0.1f * h},
                            AllTextute[kIconMark], menuStyle);
}

}  // namespace plectrum
