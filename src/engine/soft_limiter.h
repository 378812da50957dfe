// The mixer's output stage: transparent at normal levels, a smooth knee above, never past ±1.
// Audio thread; a pure function.
#pragma once

#include <algorithm>
#include <cmath>

namespace plectrum::engine {

inline constexpr float kLimiterKnee = 0.75f;

// Unity gain up to the knee; above it a tanh curve that meets the line with the same slope and
// approaches full scale without reaching past it.
inline float softLimit(float x) {
  float magnitude = std::fabs(x);
  if (magnitude <= kLimiterKnee) return x;
  constexpr float kRoom = 1.0f - kLimiterKnee;
  float limited = kLimiterKnee + kRoom * std::tanh((magnitude - kLimiterKnee) / kRoom);
  return std::copysign(std::min(limited, 1.0f), x);
}

}  // namespace plectrum::engine
