// A pitch offset in semitones as the rate at which a voice reads its sample. Pure functions for
// any thread.
#pragma once

#include <algorithm>
#include <cmath>

namespace plectrum::engine {

// The widest move a voice makes from its own pitch, either way: an octave keeps the sample's
// timbre believable and its read rate within what the interpolation serves well.
inline constexpr float kMaxPitchOffsetSemitones = 12.0f;
// The fastest any voice reads its sample: that move up, with a vibrato as wide on top of it.
inline constexpr float kMaxReadRate = 4.0f;

// 1 at the note's own pitch, 2^(s/12) otherwise; NaN counts as no offset.
inline float rateOfSemitones(float semitones) {
  if (std::isnan(semitones)) return 1.0f;
  semitones = std::clamp(semitones, -kMaxPitchOffsetSemitones, kMaxPitchOffsetSemitones);
  return semitones == 0.0f ? 1.0f : std::exp2(semitones / 12.0f);
}

}  // namespace plectrum::engine
