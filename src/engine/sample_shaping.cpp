// Leading silence, loudness matching and the fade-out of the note samples.
#include "engine/sample_shaping.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_format.h"

namespace plectrum::engine {
namespace {

// RMS of the first kOnsetSeconds of a recording (all of it when shorter).
float onsetRms(const std::vector<float>& frames) {
  size_t count = std::min(frames.size(), static_cast<size_t>(kOnsetSeconds * kSampleRate));
  if (count == 0) return 0.0f;
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i) sum += double(frames[i]) * frames[i];
  return static_cast<float>(std::sqrt(sum / count));
}

// The first frame at or above `threshold`, or the end.
size_t firstAtOrAbove(const std::vector<float>& frames, float threshold) {
  auto at = std::find_if(frames.begin(), frames.end(),
                         [threshold](float v) { return std::fabs(v) >= threshold; });
  return static_cast<size_t>(at - frames.begin());
}

// Cuts the silence before the first sound. What is kept before the sound (from where the
// recording leaves silence, at most kLeadInFrames) fades in from zero, so the cut cannot click.
SampleShape trimLeadingSilence(std::vector<float>& frames) {
  float peak = 0.0f;
  for (float v : frames) peak = std::max(peak, std::fabs(v));
  size_t sound = firstAtOrAbove(frames, kSoundFrom * peak);
  if (sound == frames.size()) return {};
  size_t leaving = firstAtOrAbove(frames, kSilenceBelow * peak);
  size_t keepFrom = std::max(leaving, sound - std::min<size_t>(sound, kLeadInFrames));
  SampleShape shape{.keptFrom = keepFrom, .fadeIn = sound - keepFrom};
  trimLike(frames, shape);
  return shape;
}

}  // namespace

void trimLike(std::vector<float>& frames, const SampleShape& shape) {
  size_t keptFrom = std::min(shape.keptFrom, frames.size());
  frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(keptFrom));
  size_t fade = std::min(shape.fadeIn, frames.size());
  for (size_t i = 0; i < fade; ++i) {
    frames[i] *=
        static_cast<float>(0.5 * (1.0 - std::cos(M_PI * double(i) / double(shape.fadeIn))));
  }
}

SampleShape shapeSample(std::vector<float>& frames) {
  SampleShape shape = trimLeadingSilence(frames);
  float rms = onsetRms(frames);
  float peak = 0.0f;
  for (float v : frames) peak = std::max(peak, std::fabs(v));
  if (rms <= 0.0f || peak <= 0.0f) return shape;  // silence stays silence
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
  return shape;
}

}  // namespace plectrum::engine
