// A note's recording as the bank keeps it: 16-bit steps with one scale per note, half the size
// of float frames and, scaled to the note's own peak, still some 96 dB above the rounding. A
// velocity layer keeps only its own start and rings on in the default layer's frames: from
// `handOver` on, its frames are the continuation's, frame for frame.
#pragma once

#include <cstdint>
#include <vector>

namespace plectrum::engine {

struct NoteSample {
  std::vector<int16_t> frames;  // frame i sounds frames[i] * scale
  float scale = 0.0f;
  // Where a reader moves on to the continuation, which holds every frame from there on. The
  // frames between handOver and the end repeat the continuation's, so a block that starts
  // before handOver reads nothing past the end at any rate up to kMaxReadRate.
  const NoteSample* continuation = nullptr;
  uint32_t handOver = 0;

  uint32_t size() const { return static_cast<uint32_t>(frames.size()); }
};

// Worker threads: rounds a shaped recording to the nearest step, with the recording's peak at
// full scale. The mixer on the audio thread only reads a sample's frames.
NoteSample quantizeSample(const std::vector<float>& frames);

}  // namespace plectrum::engine
