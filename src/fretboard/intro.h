// The intro animation that spins and zooms the guitar while the mode is "demo".
#pragma once

namespace plectrum {

class StartScript;

// One fixed step of the animation; the last step snaps the guitar back and sets "continue".
void playIntroStep(StartScript& script);

}  // namespace plectrum
