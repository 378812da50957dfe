// The GUI pass: the screen of the current mode, its transitions and the confirmation mark.
#include "core/start_script.h"

namespace plectrum {

void StartScript::DrawMenus() {}

}  // namespace plectrum
