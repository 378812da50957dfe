// Construction of the controller.
#include "core/start_script.h"

namespace plectrum {

StartScript::StartScript(Platform platform) : platform(platform) {}

}  // namespace plectrum
