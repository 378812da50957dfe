// The softer strike's low-pass: a Butterworth biquad at the velocity's corner.
#include "engine/touch_filter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_format.h"
#include "engine/note_renderer.h"

namespace plectrum::engine {

double touchCutoffHz(double hz, int velocity) {
  if (velocity >= kRenderVelocity) return 0.0;
  return hz * kOpenHarmonic * std::exp2(-(kRenderVelocity - velocity) / kVelocityPerOctave);
}

void applyTouchFilter(std::vector<float>& frames, double hz, int velocity) {
  // Within the band the biquad serves: past a few kilohertz below Nyquist it is no low-pass.
  double cutoff = std::min(touchCutoffHz(hz, velocity), 0.4 * kSampleRate);
  if (cutoff <= 0.0) return;
  double w = 2.0 * M_PI * cutoff / kSampleRate;
  double alpha = std::sin(w) / (2.0 * M_SQRT1_2), cosw = std::cos(w), a0 = 1.0 + alpha;
  double b0 = (1.0 - cosw) / 2.0 / a0, b1 = (1.0 - cosw) / a0, a1 = -2.0 * cosw / a0,
         a2 = (1.0 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& sample : frames) {
    double y = b0 * sample + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = sample, y2 = y1, y1 = y;
    sample = static_cast<float>(y);
  }
}

}  // namespace plectrum::engine
