// Loudness matching and the fade-out of the note samples.
#include "desktop/audio/sample_shaping.h"

#include <algorithm>
#include <cmath>

#include "desktop/audio/audio_format.h"

namespace plectrum::desktop {
namespace {

// RMS of the first kOnsetSeconds of a recording (all of it when shorter).
float onsetRms(const std::vector<float>& frames) {
  size_t count = std::min(frames.size(), static_cast<size_t>(kOnsetSeconds * kSampleRate));
  if (count == 0) return 0.0f;
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i) sum += double(frames[i]) * frames[i];
  return static_cast<float>(std::sqrt(sum / count));
}

}  // namespace

void shapeSample(std::vector<float>& frames) {
  float rms = onsetRms(frames);
  float peak = 0.0f;
  for (float v : frames) peak = std::max(peak, std::fabs(v));
  if (rms <= 0.0f || peak <= 0.0f) return;  // silence stays silence
  float gain = std::min(kTargetOnsetRms / rms, kPeakCeiling / peak);
  size_t fade = std::min(frames.size(), static_cast<size_t>(kFadeOutSeconds * kSampleRate));
  size_t fadeStart = frames.size() - fade;
  for (size_t i = 0; i < frames.size(); ++i) {
    float g = gain;
    if (i >= fadeStart) {
      // Raised-cosine fade that reaches exactly zero on the last frame.
      double t = double(i - fadeStart + 1) / double(fade);
      g *= static_cast<float>(0.5 * (1.0 + std::cos(M_PI * t)));
    }
    frames[i] *= g;
  }
}

}  // namespace plectrum::desktop
