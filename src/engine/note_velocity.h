// How hard a note is struck, as a MIDI velocity 1..127, and the loudness that follows from it.
// A click or a key strikes at the default velocity, which sounds at the voice's own level; the
// gain grows with the square of the velocity, the usual feel of a keyboard or a synthesiser.
// Pure functions for any thread.
#pragma once

#include <algorithm>

#include "platform/audio_voice.h"

namespace plectrum::engine {

inline constexpr int kMinVelocity = 1;
inline constexpr int kMaxVelocity = 127;
using plectrum::kDefaultVelocity;

// 1.0 at the default velocity, about +2.5 dB at 127, -9 dB at 64, -21 dB at 32.
inline float velocityGain(int velocity) {
  float ratio = static_cast<float>(std::clamp(velocity, kMinVelocity, kMaxVelocity)) /
                static_cast<float>(kDefaultVelocity);
  return ratio * ratio;
}

}  // namespace plectrum::engine
