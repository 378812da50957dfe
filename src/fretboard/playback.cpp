// Starting and stopping notes, and the fixed-step volume envelope.
#include "core/start_script.h"

namespace plectrum {

void StartScript::StartPlayNote(int, int, const std::string&) {}
void StartScript::StopPlayNote(int, int) {}
void StartScript::FixedTick() {}

}  // namespace plectrum
