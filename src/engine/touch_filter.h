// A softer strike's darker tone. A guitar pick that meets the string gently leaves it with fewer
// overtones; many SoundFonts (Debian's FluidR3 among them, for its steel-string, clean and
// overdriven guitars) change only the level with velocity below their default. A layer struck
// softer than the default one goes through a two-pole low-pass at a harmonic of its note, an
// octave lower for every kVelocityPerOctave steps of velocity below kRenderVelocity; the default
// layer and those above it keep the SoundFont's own tone. As the string rings its overtones fade
// whatever the strike, so the corner rises, slowly at first, until the layer sounds as the
// default one where it rings on in the default one's frames. Worker threads only (the sample
// bank's renderers).
#pragma once

#include <cstddef>
#include <vector>

namespace plectrum::engine {

inline constexpr double kVelocityPerOctave = 20.0;
// The harmonic the low-pass's corner starts at just below kRenderVelocity.
inline constexpr double kOpenHarmonic = 32.0;

// The corner frequency a note of `hz` struck at `velocity` starts at; 0 where no filter applies.
double touchCutoffHz(double hz, int velocity);

// Filters the recording, the corner rising from touchCutoffHz to the top of the band by frame
// `openAt` (its octaves in step with the square of the time) and staying there.
void applyTouchFilter(std::vector<float>& frames, double hz, int velocity, size_t openAt);

}  // namespace plectrum::engine
