// Measures how far a rendered note is from its pitch, precisely enough to tune it: the period
// of the sustained part of the recording, found by autocorrelation near the expected period and
// then refined over many periods at once. Worker threads only (tuning correction); it allocates.
#pragma once

#include <vector>

namespace plectrum::engine {

// The recording's pitch error in cents against expectedHz (positive: sharp), measured from
// kPitchWindowStart on, after the pick. Errors up to about a semitone either way are found;
// nothing further is searched. NaN when the recording is too short or has no repeating tone.
double pitchErrorCents(const std::vector<float>& recording, double expectedHz);

inline constexpr double kPitchWindowStart = 0.2;  // seconds

}  // namespace plectrum::engine
