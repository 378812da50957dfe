// Chord button colours, text colour, backdrop and guitar skin.
#include "core/start_script.h"

namespace plectrum {

void StartScript::SetCollors() {}
void StartScript::SetFontsCollor() {}
void StartScript::SetOneFontColor(GuiStyle&) {}
void StartScript::CollorWindow(int) {}
void StartScript::ChangeBackCollors() {}
void StartScript::ChangeFontCollor() {}
void StartScript::ChangeGuitarSkin() {}
void StartScript::ResetDefaultCollors() {}
void StartScript::drawCollorsScreen() {}
void StartScript::drawEditCollorScreen() {}

}  // namespace plectrum
