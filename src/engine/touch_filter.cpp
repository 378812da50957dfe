// The softer strike's low-pass: a Butterworth biquad whose corner is set afresh every few frames.
#include "engine/touch_filter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_format.h"
#include "engine/note_renderer.h"

namespace plectrum::engine {
namespace {

// The top of the band the biquad serves as a low-pass.
constexpr double kTopHz = 0.4 * kSampleRate;
// Frames between two settings of the corner: a slow sweep, set often enough not to step.
constexpr size_t kStepFrames = 32;

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void setLowPass(double hz) {
    double w = 2.0 * M_PI * hz / kSampleRate;
    double alpha = std::sin(w) / (2.0 * M_SQRT1_2), cosw = std::cos(w), a0 = 1.0 + alpha;
    b0 = b2 = (1.0 - cosw) / 2.0 / a0;
    b1 = (1.0 - cosw) / a0;
    a1 = -2.0 * cosw / a0;
    a2 = (1.0 - alpha) / a0;
  }
  float process(float x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return static_cast<float>(y);
  }
};

}  // namespace

double touchCutoffHz(double hz, int velocity) {
  if (velocity >= kRenderVelocity) return 0.0;
  return hz * kOpenHarmonic * std::exp2(-(kRenderVelocity - velocity) / kVelocityPerOctave);
}

void applyTouchFilter(std::vector<float>& frames, double hz, int velocity, size_t openAt) {
  const double start = std::min(touchCutoffHz(hz, velocity), kTopHz);
  if (start <= 0.0) return;
  const double octaves = std::log2(kTopHz / start);
  Biquad filter;
  for (size_t at = 0; at < frames.size(); at += kStepFrames) {
    double t = openAt > 0 ? std::min(1.0, double(at) / double(openAt)) : 1.0;
    filter.setLowPass(start * std::exp2(octaves * t * t));
    for (size_t i = at; i < std::min(frames.size(), at + kStepFrames); ++i)
      frames[i] = filter.process(frames[i]);
  }
}

}  // namespace plectrum::engine
