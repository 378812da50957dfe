// The mixer's inner loop, shared by the controller's voices and the live notes: a stretch of a
// sample added into a string's bus under a gain ramp. Audio thread; never allocates, locks or
// waits.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/audio_format.h"
#include "engine/note_sample.h"

namespace plectrum::engine {

// Adds a stretch of a sample into a bus with its gain moving linearly from `from` to `to`
// over `frames` (reached on the last frame). Stops early where the sample ends. The sample's
// scale joins the gain, so each frame costs one conversion and one multiply-add; whole blocks
// take loops of a fixed length, which the compiler turns into vector code.
inline void addRamped(float* __restrict bus, const NoteSample& sample, uint32_t position,
                      int frames, float from, float to) {
  if (position >= sample.size()) return;
  int count = std::min<int>(frames, static_cast<int>(sample.size() - position));
  const int16_t* __restrict source = sample.frames.data() + position;
  from *= sample.scale;
  to *= sample.scale;
  float step = (to - from) / static_cast<float>(frames);
  if (count < kBlockFrames) {
    for (int i = 0; i < count; ++i)
      bus[i] += (from + step * static_cast<float>(i + 1)) * static_cast<float>(source[i]);
  } else if (from == to) {
    for (int i = 0; i < kBlockFrames; ++i) bus[i] += from * static_cast<float>(source[i]);
  } else {
    for (int i = 0; i < kBlockFrames; ++i)
      bus[i] += (from + step * static_cast<float>(i + 1)) * static_cast<float>(source[i]);
  }
}

}  // namespace plectrum::engine
