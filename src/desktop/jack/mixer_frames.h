// The mixer as the rate converter draws from it: its interleaved blocks into two channels.
//
// Threads: use() and render() on JACK's process thread; they never allocate, lock or wait.
#pragma once

#include <algorithm>
#include <array>

#include "engine/audio_format.h"
#include "engine/frame_source.h"
#include "engine/mixer.h"

namespace plectrum::desktop {

class MixerFrames final : public engine::FrameSource {
 public:
  // The mixer rendered from now on, taken afresh each period: the main thread may take it away.
  void use(engine::Mixer& mixer) { mixer_ = &mixer; }

  void render(float* left, float* right, int frames) override {
    while (frames > 0) {
      const int piece = std::min(frames, engine::kBlockFrames);
      mixer_->mix(scratch_.data(), piece);
      for (int f = 0; f < piece; ++f) {
        left[f] = scratch_[2 * f];
        right[f] = scratch_[2 * f + 1];
      }
      left += piece;
      right += piece;
      frames -= piece;
    }
  }

 private:
  engine::Mixer* mixer_ = nullptr;
  std::array<float, engine::kBlockFrames * engine::kChannels> scratch_{};
};

}  // namespace plectrum::desktop
