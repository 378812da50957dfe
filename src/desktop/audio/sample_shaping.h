// Prepares a raw note recording for the mixer: a common loudness, head room, and a tail that
// ends in silence.
#pragma once

#include <vector>

namespace plectrum::desktop {

// RMS of every sample's onset (the first kOnsetSeconds) after shaping, so that notes across the
// neck sound equally loud.
inline constexpr float kTargetOnsetRms = 0.08f;
inline constexpr double kOnsetSeconds = 0.15;
// No single sample peaks above this, so one note at full volume stays below the limiter's knee.
inline constexpr float kPeakCeiling = 0.6f;
// The last part of the recording fades out, so a note that rings to the end does not click.
inline constexpr double kFadeOutSeconds = 0.4;

void shapeSample(std::vector<float>& frames);

}  // namespace plectrum::desktop
