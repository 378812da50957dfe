// Pacing of interstitial ads between screen changes.
#include "core/start_script.h"

namespace plectrum {

void StartScript::RequestInterstitial() {}
void StartScript::ShowAdMob() {}
void StartScript::AdPossibilityTimer() {}

}  // namespace plectrum
