// Fitting the scene to the screen, the guitar scale and the neck scroller.
#include "core/start_script.h"

namespace plectrum {

void StartScript::SetResolution(SceneObject*, float, float, float, float, float) {}
void StartScript::SetGuitarScale(float) {}
void StartScript::SetScreenPositions() {}
void StartScript::ChangeGuitarScale() {}
void StartScript::ShowScaleButtons() {}

}  // namespace plectrum
