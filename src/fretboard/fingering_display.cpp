// The note labels beside the neck: the fretting hand's notes and the current chord's fingering.
#include "core/start_script.h"

namespace plectrum {

void StartScript::ShowFingersLeft() {}
void StartScript::ShowEditFingers() {}

}  // namespace plectrum
