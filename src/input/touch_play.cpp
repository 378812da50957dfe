// Touch and mouse play: picking frets, the strumming strip, chord buttons, the scroller and zoom.
#include "core/start_script.h"

namespace plectrum {

void StartScript::ProcessInput() {}

}  // namespace plectrum
