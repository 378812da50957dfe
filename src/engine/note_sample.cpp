// Quantization of a shaped recording into a NoteSample.
#include "engine/note_sample.h"

#include <algorithm>
#include <cmath>

namespace plectrum::engine {

NoteSample quantizeSample(const std::vector<float>& frames) {
  constexpr float kFullScale = 32767.0f;
  float peak = 0.0f;
  for (float v : frames) peak = std::max(peak, std::fabs(v));
  NoteSample sample;
  sample.frames.resize(frames.size());
  // Silence stays silence, with a scale that keeps it so.
  sample.scale = peak / kFullScale;
  float toSteps = peak > 0.0f ? kFullScale / peak : 0.0f;
  for (size_t i = 0; i < frames.size(); ++i) {
    float steps = std::clamp(frames[i] * toSteps, -kFullScale, kFullScale);
    sample.frames[i] = static_cast<int16_t>(std::lround(steps));
  }
  return sample;
}

}  // namespace plectrum::engine
