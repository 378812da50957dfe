// Level matching of a rendered set: one gain on every note's scale.
#include "engine/level_matching.h"

#include <algorithm>
#include <cmath>

#include "engine/sample_shaping.h"

namespace plectrum::engine {

// The squares are summed in the frames' stored units and in double; the sample's scale is applied
// once, to the root. A sample without frames counts as silent.
float loudnessOf(const NoteSample& sample) {
  size_t count =
      std::min<size_t>(sample.frames.size(), static_cast<size_t>(kLoudnessSeconds * kSampleRate));
  if (count == 0) return 0.0f;
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i) sum += double(sample.frames[i]) * sample.frames[i];
  return static_cast<float>(sample.scale * std::sqrt(sum / count));
}

float loudnessOf(const SampleSet& set) {
  double sum = 0.0;
  for (const NoteSample& sample : set) sum += loudnessOf(sample);
  return static_cast<float>(sum / set.size());
}

void matchSetLevel(SampleSet& set, float target) {
  float loudness = loudnessOf(set);
  float peak = 0.0f;
  // The scale alone gives the level of a full-scale 16-bit frame, so no frames are read.
  for (const NoteSample& sample : set) peak = std::max(peak, sample.scale * 32767.0f);
  if (loudness <= 0.0f || peak <= 0.0f || target <= 0.0f) return;  // silence stays silence
  // The smaller gain wins: a set whose loudest note nears the ceiling stays below the target.
  float gain = std::min(target / loudness, kPeakCeiling / peak);
  for (NoteSample& sample : set) sample.scale *= gain;
}

}  // namespace plectrum::engine
