// A note struck with the palm resting on the strings: the palm damps it within a few tenths of a
// second and takes the top off its tone. The mixer reads a muted voice's sample into a block of
// its own, then adds it to the string's bus through a one-pole low-pass under a falling gain.
// Audio thread; never allocates, locks or waits.
#pragma once

#include <array>
#include <cmath>

#include "engine/audio_format.h"
#include "engine/sample_reader.h"

namespace plectrum::engine {

// The palm's damping: the level falls to 1/e in 0.12 s, and the tone above about 900 Hz falls
// away at 6 dB an octave.
inline constexpr float kPalmMuteSeconds = 0.12f;
inline constexpr float kPalmMuteCutoffHz = 900.0f;
// The two as the mixer uses them, worked out here so the audio thread computes neither (a test
// checks them against the figures above): the gain kept over one block,
// exp(-kBlockFrames / (kPalmMuteSeconds x kSampleRate)), and the low-pass's step,
// 1 - exp(-2 pi kPalmMuteCutoffHz / kSampleRate).
inline constexpr float kBlockFall = 0.9565287f;
inline constexpr float kSmoothing = 0.1111348f;
// Below this the muted note is over.
inline constexpr float kPalmMuteSilence = 1e-4f;

struct PalmMute {
  float damping = 1.0f;  // the palm's gain reached at the end of the last block
  float lowPass = 0.0f;  // the filter's state

  bool silent() const { return damping < kPalmMuteSilence; }

  // One block of the reader's sample into the bus, as SampleReader::add with the palm on it.
  void add(float* bus, SampleReader& reader, int frames, float from, float to, float rateTo) {
    float next = damping * std::pow(kBlockFall, static_cast<float>(frames) / kBlockFrames);
    std::array<float, kBlockFrames> dry{};
    reader.add(dry.data(), frames, from * damping, to * next, rateTo);
    for (int i = 0; i < frames; ++i) {
      lowPass += kSmoothing * (dry[i] - lowPass);
      bus[i] += lowPass;
    }
    damping = next;
  }
};

}  // namespace plectrum::engine
