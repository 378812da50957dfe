// The group list, the chord library list and the fret grid.
#include "core/start_script.h"

namespace plectrum {

void StartScript::GroupWindow(int) {}
void StartScript::ChooseWindow(int) {}
void StartScript::ChordsWindow(int) {}

}  // namespace plectrum
