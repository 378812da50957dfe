// Turning the view round for the hand the player plays with.
#include "core/handedness.h"

namespace plectrum {

void StartScript::applyHandedness() {
  mainCamera->setMirrored(leftHandedNeck(*this));
}

}  // namespace plectrum
