// Building a layer's sample: trim as the default layer, match its loudness, fade into its frames.
#include "engine/layer_sample.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_format.h"
#include "engine/level_matching.h"
#include "engine/note_velocity.h"
#include "engine/pitch_rate.h"
#include "engine/velocity_layers.h"

namespace plectrum::engine {
namespace {

// Past the hand-over the layer repeats enough of the default layer's frames for one block read
// at the fastest rate, with the interpolation's reach beyond it.
constexpr size_t kOverlapFrames = static_cast<size_t>(kMaxReadRate * kBlockFrames) + 4;

size_t crossfadeFrames() {
  return static_cast<size_t>(kLayerCrossfadeSeconds * kSampleRate);
}

float rms(const std::vector<float>& frames, size_t count) {
  count = std::min(count, frames.size());
  if (count == 0) return 0.0f;
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i) sum += double(frames[i]) * frames[i];
  return static_cast<float>(std::sqrt(sum / double(count)));
}

}  // namespace

size_t layerHandOverFrame() {
  return static_cast<size_t>(kLayerHeadSeconds * kSampleRate);
}

size_t layerCrossfadeFrom() {
  return layerHandOverFrame() - crossfadeFrames();
}

size_t layerRawFrames(const SampleShape& shape) {
  return shape.keptFrom + layerHandOverFrame() + kOverlapFrames;
}

float layerPeakCeiling(int layer) {
  return kPeakCeiling / std::min(1.0f, velocityGain(loudestVelocityOf(layer)));
}

NoteSample layerSample(std::vector<float> raw, const SampleShape& shape, const NoteSample& base,
                       float peakCeiling) {
  const size_t handOver = layerHandOverFrame();
  const size_t length = handOver + kOverlapFrames;
  trimLike(raw, shape);
  float loudness = rms(raw, static_cast<size_t>(kLoudnessSeconds * kSampleRate));
  float target = loudnessOf(base);
  // Too short, or silent: the layer is the default one from its first frame.
  if (raw.size() < length || base.size() < length || loudness <= 0.0f || target <= 0.0f)
    return {.continuation = &base, .handOver = 0};
  raw.resize(length);
  float peak = 0.0f;
  for (float v : raw) peak = std::max(peak, std::fabs(v));
  const float gain = std::min(target / loudness, peakCeiling / peak);
  const size_t fadeFrom = layerCrossfadeFrom();
  for (size_t i = 0; i < length; ++i) {
    float own = raw[i] * gain;
    float shared = static_cast<float>(base.frames[i]) * base.scale;
    // A raised-cosine crossfade, all the default layer's from the hand-over on.
    float weight = i < fadeFrom ? 0.0f
                   : i >= handOver
                       ? 1.0f
                       : static_cast<float>(0.5 - 0.5 * std::cos(M_PI * double(i - fadeFrom) /
                                                                 double(crossfadeFrames())));
    raw[i] = own + weight * (shared - own);
  }
  NoteSample sample = quantizeSample(raw);
  sample.continuation = &base;
  sample.handOver = static_cast<uint32_t>(handOver);
  return sample;
}

}  // namespace plectrum::engine
