// Reading a note's sample into a string's bus at its own pitch or at a moving one, so a sounding
// note can bend, slide and shake without a new attack. At rate 1 with no fraction pending the
// reader takes the fixed-rate loop (ramped_mix.h) unchanged; any other rate reads between frames
// with 4-point cubic (Catmull-Rom) interpolation, its rate ramped across the block so pitch moves
// glide instead of stepping. Audio thread; never allocates, locks or waits.
#pragma once

#include <cstdint>

#include "engine/note_sample.h"
#include "engine/ramped_mix.h"

namespace plectrum::engine {

namespace reading {

// 4-point cubic (Catmull-Rom) between x0 and x1, t in [0, 1).
inline float cubic(float before, float x0, float x1, float x2, float t) {
  return x0 + 0.5f * t *
                  (x1 - before +
                   t * (2.0f * before - 5.0f * x0 + 4.0f * x1 - x2 +
                        t * (3.0f * (x0 - x1) + x2 - before)));
}

// Read positions in 32.32 fixed point: whole frames above, the fraction below. Integer steps
// keep a long read exact and the loop free of conversions but the fraction's.
inline constexpr double kOne = 4294967296.0;
inline constexpr float kFractionScale = 1.0f / 4294967296.0f;
inline constexpr float kFraction24Scale = 1.0f / 16777216.0f;  // the fraction's upper 24 bits

}  // namespace reading

// Adds `frames` frames of the sample read from position + fraction, the read rate moving
// linearly from rateFrom to rateTo (reached on the last frame), under the same gain ramp as
// addRamped. Advances position and fraction; past the sample's end it reads silence. Frame i
// reads where the last one left off, as the fixed-rate loop does, so leaving or joining that
// loop skips nothing.
inline void addAtRate(float* __restrict bus, const NoteSample& sample, uint32_t& position,
                      float& fraction, int frames, float from, float to, float rateFrom,
                      float rateTo) {
  using namespace reading;
  const int16_t* __restrict source = sample.frames.data();
  const int64_t size = sample.size();
  from *= sample.scale;
  to *= sample.scale;
  const float gainStep = (to - from) / static_cast<float>(frames);
  const int64_t rateStep = static_cast<int64_t>((double(rateTo) - rateFrom) / frames * kOne);
  uint64_t at = (uint64_t(position) << 32) + static_cast<uint64_t>(double(fraction) * kOne);
  int64_t rate = static_cast<int64_t>(double(rateFrom) * kOne);
  // Where the block's last read lands: within the sample, no read needs a bounds check.
  double span = (double(rateFrom) + rateTo) * 0.5 * frames;
  bool inside = position >= 1 && double(position) + fraction + span + 3.0 < double(size);
  if (inside && frames == kBlockFrames) {
    // Two passes: the reads, scalar; then the interpolation and the gain, in vector code.
    alignas(32) int32_t before[kBlockFrames], x0[kBlockFrames], x1[kBlockFrames], x2[kBlockFrames],
        t24[kBlockFrames];
    for (int i = 0; i < kBlockFrames; ++i) {
      const int16_t* x = source + (at >> 32);
      before[i] = x[-1];
      x0[i] = x[0];
      x1[i] = x[1];
      x2[i] = x[2];
      t24[i] = static_cast<int32_t>(static_cast<uint32_t>(at) >> 8);
      rate += rateStep;
      at += static_cast<uint64_t>(rate);
    }
    for (int i = 0; i < kBlockFrames; ++i) {
      float t = static_cast<float>(t24[i]) * kFraction24Scale;
      float value = cubic(static_cast<float>(before[i]), static_cast<float>(x0[i]),
                          static_cast<float>(x1[i]), static_cast<float>(x2[i]), t);
      bus[i] += (from + gainStep * static_cast<float>(i + 1)) * value;
    }
  } else {
    for (int i = 0; i < frames; ++i) {
      int64_t index = static_cast<int64_t>(at >> 32);
      if (index >= size) break;
      float t = static_cast<float>(static_cast<uint32_t>(at)) * kFractionScale;
      float before = index >= 1 ? source[index - 1] : 0.0f;
      float x1 = index + 1 < size ? source[index + 1] : 0.0f;
      float x2 = index + 2 < size ? source[index + 2] : 0.0f;
      bus[i] +=
          (from + gainStep * static_cast<float>(i + 1)) * cubic(before, source[index], x1, x2, t);
      rate += rateStep;
      at += static_cast<uint64_t>(rate);
    }
  }
  uint64_t whole = at >> 32;
  bool ended = whole >= uint64_t(size);
  position = ended ? static_cast<uint32_t>(size) : static_cast<uint32_t>(whole);
  fraction = ended ? 0.0f : static_cast<float>(static_cast<uint32_t>(at)) * kFractionScale;
}

// Where a voice reads its sample, and at what rate it last read.
struct SampleReader {
  const NoteSample* sample = nullptr;
  uint32_t position = 0;
  float fraction = 0.0f;
  float rate = 1.0f;  // the sample's frames per output frame at the end of the last block

  void restart(const NoteSample* from, float startRate) {
    sample = from;
    position = 0;
    fraction = 0.0f;
    rate = startRate;
  }
  bool finished() const { return position >= sample->size(); }

  // One block into the bus, gain moving from `from` to `to` and the rate to `rateTo`.
  void add(float* bus, int frames, float from, float to, float rateTo) {
    // A layer's own start is over: the same position reads on in the frames it shares.
    if (sample->continuation && position >= sample->handOver) sample = sample->continuation;
    if (rate == 1.0f && rateTo == 1.0f && fraction == 0.0f) {
      addRamped(bus, *sample, position, frames, from, to);
      position += static_cast<uint32_t>(frames);
      return;
    }
    addAtRate(bus, *sample, position, fraction, frames, from, to, rate, rateTo);
    rate = rateTo;
  }
};

}  // namespace plectrum::engine
