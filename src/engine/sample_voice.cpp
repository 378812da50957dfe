// The controller's side of a voice: every call stores into atomics and returns at once.
#include "engine/sample_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/note_velocity.h"
#include "engine/pitch_rate.h"

namespace plectrum::engine {

void SampleVoice::setVolume(float volume) {
  // Like any audio source, the volume stays within 0..1 (and a NaN counts as silence).
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  target_.store(volume_ * velocityGain_, std::memory_order_relaxed);
}

void SampleVoice::setVelocity(int velocity) {
  velocityGain_ = velocityGain(velocity);
  velocity_.store(velocity, std::memory_order_relaxed);
  target_.store(volume_ * velocityGain_, std::memory_order_relaxed);
}

void SampleVoice::setPitchBend(float semitones) {
  rate_.store(rateOfSemitones(semitones), std::memory_order_relaxed);
}

void SampleVoice::setPalmMute(bool muted) {
  palmMuted_.store(muted, std::memory_order_relaxed);
}

void SampleVoice::play() {
  rate_.store(1.0f, std::memory_order_relaxed);
  ++generation_;
  command_.store((generation_ << 1) | 1u, std::memory_order_release);
  signals_->raise(index_);
}

void SampleVoice::stop() {
  command_.store(generation_ << 1, std::memory_order_release);
}

std::optional<SampleVoice::Clock::time_point> SampleVoice::firstMixedAfterPlay() const {
  if (generation_ == 0 || mixedGeneration_.load(std::memory_order_acquire) != generation_)
    return std::nullopt;
  auto since = std::chrono::nanoseconds(mixedNanoseconds_.load(std::memory_order_relaxed));
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since));
}

}  // namespace plectrum::engine
