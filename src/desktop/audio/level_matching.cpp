// Level matching of a rendered set: one gain on every note's scale.
#include "desktop/audio/level_matching.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "desktop/audio/sample_shaping.h"

namespace plectrum::desktop {

// Averages the RMS of a set's notes and multiplies each scale by one shared gain, so the notes
// keep their balance; the frames themselves are not rewritten.
float loudnessOf(const NoteSample& sample) {
  size_t count =
      std::min<size_t>(sample.frames.size(), static_cast<size_t>(kLoudnessSeconds * kSampleRate));
  if (count == 0) return 0.0f;
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i) sum += double(sample.frames[i]) * sample.frames[i];
  return static_cast<float>(sample.scale * std::sqrt(sum / count));
}

void matchSetLevel(SampleSet& set) {
  double loudness = 0.0;
  float peak = 0.0f;
  for (const NoteSample& sample : set) {
    loudness += loudnessOf(sample);
    // Taken from the scale alone, at the 16-bit maximum, without scanning frames.
    peak = std::max(peak, sample.scale * 32767.0f);
  }
  loudness /= set.size();
  if (loudness <= 0.0 || peak <= 0.0f) return;  // a silent set stays silent
  // The smaller gain wins: loudness 0.03 asks for 2, but a peak of 0.4 allows only 1.5.
  float gain = std::min(static_cast<float>(kTargetSetRms / loudness), kPeakCeiling / peak);
  for (NoteSample& sample : set) sample.scale *= gain;
}

}  // namespace plectrum::desktop
