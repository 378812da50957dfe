// The GUI pass: the screen of the current mode, then the confirmation mark over it.
#include <string_view>

#include "core/start_script.h"
#include "menus/screen_size.h"
#include "platform/icon_slots.h"

namespace plectrum {

namespace {

using ScreenRoutine = void (StartScript::*)();

struct Screen {
  std::string_view mode;
  ScreenRoutine draw;
};

// Compared in this order; the first match is the screen of the pass.
constexpr Screen kScreens[] = {
    {"exit", &StartScript::drawExitScreen},
    {"ready", &StartScript::drawReadyScreen},
    {"options", &StartScript::drawOptionsScreen},
    {"rhythm", &StartScript::drawRhythmScreen},
    {"groupMode", &StartScript::drawGroupModeScreen},
    {"chordMode", &StartScript::drawChordModeScreen},
    {"collors", &StartScript::drawCollorsScreen},
    {"editCollor", &StartScript::drawEditCollorScreen},
    {"editChord", &StartScript::drawEditChordScreen},
    {"chooseChord", &StartScript::drawChooseChordScreen},
    {"resetAll", &StartScript::drawResetAllScreen},
    {"continue", &StartScript::drawContinueScreen},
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
}

void StartScript::drawConfirmationMark() {
  if (showMessageId < 1) return;
  --showMessageId;
  auto [w, h] = screenSizeOf(*this);
  platform.gui->imageButton({0.5f * w - 0.05f * h, 0.45f * h, 0.1f * h, 0.1f * h},
                            AllTextute[kIconMark], menuStyle);
}

}  // namespace plectrum
