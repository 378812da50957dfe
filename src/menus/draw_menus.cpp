// The GUI pass: the screen of the current mode, its transitions and the confirmation mark.
#include "core/start_script.h"

namespace plectrum {

void StartScript::DrawMenus() {}
void StartScript::drawExitScreen() {}
void StartScript::drawReadyScreen() {}
void StartScript::drawOptionsScreen() {}
void StartScript::drawRhythmScreen() {}
void StartScript::drawGroupModeScreen() {}
void StartScript::drawChordModeScreen() {}
void StartScript::drawEditChordScreen() {}
void StartScript::drawChooseChordScreen() {}
void StartScript::drawResetAllScreen() {}
void StartScript::drawContinueScreen() {}
void StartScript::drawConfirmationMark() {}

}  // namespace plectrum
