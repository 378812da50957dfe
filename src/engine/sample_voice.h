// One note's voice as the controller sees it (plectrum::AudioVoice), and the lock-free state it
// shares with the mixer on the audio thread. The controller's side runs on the main thread
// only; the mixer only reads, except for the time stamp of a start's first mixed block.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/audio_format.h"
#include "platform/audio_voice.h"

namespace plectrum::engine {

// One bit per voice, raised by play(): the mixer takes the raised bits at the start of each
// block, so a voice started between two blocks sounds from the next one without the mixer
// looking at every idle voice.
class StartSignals {
 public:
  // Main thread (a voice's play()). Lock-free.
  void raise(int voice) {
    words_[voice / 64].fetch_or(uint64_t{1} << (voice % 64), std::memory_order_release);
  }
  // Audio thread (the mixer). Lock-free.
  template <class Visit>
  void take(Visit visit) {
    for (int w = 0; w < kWords; ++w) {
      uint64_t bits = words_[w].exchange(0, std::memory_order_acquire);
      while (bits) {
        int bit = __builtin_ctzll(bits);
        bits &= bits - 1;
        visit(w * 64 + bit);
      }
    }
  }

 private:
  static constexpr int kWords = (kVoiceCount + 63) / 64;
  std::array<std::atomic<uint64_t>, kWords> words_{};
};

class SampleVoice : public AudioVoice {
 public:
  using Clock = std::chrono::steady_clock;

  void attach(StartSignals* signals, int index) {
    signals_ = signals;
    index_ = index;
  }

  // Main thread: the controller's operations; each only stores into atomics.
  float volume() const override { return volume_; }
  void setVolume(float volume) override;
  void play() override;  // from the start of the sample, at the current volume
  void stop() override;
  void setVelocity(int velocity) override;
  void setPitchBend(float semitones) override;
  void setPalmMute(bool muted) override;

  // Main thread: the time of the audio block that first mixed this voice after its last play(),
  // or nothing while that block has not been mixed yet.
  std::optional<Clock::time_point> firstMixedAfterPlay() const;

  // Audio thread; never allocates, locks or waits. The command packs the play count (upper bits)
  // and whether the voice should be sounding (lowest bit), so one load tells both.
  uint32_t command() const { return command_.load(std::memory_order_acquire); }
  static uint32_t generationOf(uint32_t command) { return command >> 1; }
  static bool playingIn(uint32_t command) { return command & 1u; }
  float targetGain() const { return target_.load(std::memory_order_relaxed); }
  // The sample's frames per output frame: 1 at the note's own pitch.
  float targetRate() const { return rate_.load(std::memory_order_relaxed); }
  // Whether the latest play() was struck with the palm on the strings.
  bool palmMuted() const { return palmMuted_.load(std::memory_order_relaxed); }
  // The velocity the latest play() was struck at, which chooses the sample's layer.
  int velocity() const { return velocity_.load(std::memory_order_relaxed); }
  void markMixed(uint32_t generation, int64_t nanoseconds) {
    mixedNanoseconds_.store(nanoseconds, std::memory_order_relaxed);
    mixedGeneration_.store(generation, std::memory_order_release);
  }

 private:
  float volume_ = 1.0f;
  float velocityGain_ = 1.0f;
  uint32_t generation_ = 0;
  StartSignals* signals_ = nullptr;
  int index_ = 0;
  std::atomic<uint32_t> command_{0};
  std::atomic<float> target_{1.0f};
  std::atomic<float> rate_{1.0f};
  std::atomic<bool> palmMuted_{false};
  std::atomic<int> velocity_{kDefaultVelocity};
  std::atomic<uint32_t> mixedGeneration_{0};
  std::atomic<int64_t> mixedNanoseconds_{0};
};

}  // namespace plectrum::engine
