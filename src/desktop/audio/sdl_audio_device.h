// The sound card, through SDL2's audio device: a callback that asks the mixer for each buffer,
// and counts the buffers that came too late. SDL types stay out of this header.
#pragma once

#include <atomic>
#include <cstdint>

#include "desktop/audio/audio_thread_priority.h"

namespace plectrum::engine {
class Mixer;
}

namespace plectrum::desktop {

// Buffer sizes the device may be opened with, in frames: powers of two.
inline constexpr int kSmallestDeviceBuffer = 64;
inline constexpr int kLargestDeviceBuffer = 2048;
// The default buffer: the smallest that mixed all 438 voices with no late buffer on two busy
// cores in every run of bench/audio_bench's BM_PacedMix, with a margin. An ordinary audio
// thread waits up to 4 ms behind busy threads for its turn, and 256 frames missed buffers in
// some runs; a real-time one is woken within 0.3 ms, and 128 frames never missed one.
inline constexpr int kOrdinaryThreadBuffer = 512;
inline constexpr int kRealTimeThreadBuffer = 256;
int defaultDeviceBuffer();  // kRealTimeThreadBuffer where real-time is allowed

bool validDeviceBuffer(int frames);

class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() { close(); }

  // Opens the default device at 48 kHz stereo float with a buffer of `bufferFrames` (0: the
  // default; SDL converts if the card wants something else) and starts it. On failure prints
  // one line on stderr and returns false; the program then runs silent.
  bool open(engine::Mixer& mixer, int bufferFrames = 0);
  // Stops the callback (waiting for one in progress) and closes the device.
  void close();
  bool isOpen() const { return device_ != 0; }
  int bufferFrames() const { return bufferFrames_; }  // as SDL opened it; 0 while closed

  // Buffers the card may have run dry before: lock-free, from any thread.
  uint32_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
  // What the audio thread was granted when it started mixing (kNormal before that).
  AudioThreadPriority threadPriority() const { return priority_.load(std::memory_order_relaxed); }

  // The audio thread's state; public for the callback only.
  struct Callback {
    engine::Mixer* mixer = nullptr;
    double bufferSeconds = 0.0;
    int64_t lastStartNanoseconds = 0;  // 0 before the first buffer
    std::atomic<uint32_t>* underruns = nullptr;
    std::atomic<AudioThreadPriority>* priority = nullptr;
  };

 private:
  uint32_t device_ = 0;
  int bufferFrames_ = 0;
  Callback callback_;
  std::atomic<uint32_t> underruns_{0};
  std::atomic<AudioThreadPriority> priority_{AudioThreadPriority::kNormal};
};

}  // namespace plectrum::desktop
