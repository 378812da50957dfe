// Block mixing: take new starts, advance every active voice into its string's bus with a
// linear gain ramp, then pan the six buses to stereo through the soft limiter.
#include "engine/mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/soft_limiter.h"

namespace plectrum::engine {
namespace {

// Strings spread a little across the stereo field, low E on the left. Constant power,
// scaled so that a centred string has unity gain on each side.
constexpr float kPanWidth = 0.2f;

// A restruck note's old sound fades out over 5 ms, whatever the size of the blocks.
constexpr float kRestrikeFadeFrames = kSampleRate / 200;

}  // namespace

Mixer::Mixer(const SampleBank& bank) : bank_(bank) {
  strumNotes_.setClock(&strums_);
  for (int i = 0; i < kVoiceCount; ++i) voices_[i].attach(&starts_, i);
  for (int s = 0; s < kStringCount; ++s) {
    float pan = kPanWidth * (2.0f * s / (kStringCount - 1) - 1.0f);  // -0.2 .. +0.2
    float angle = (pan + 1.0f) * 0.25f * static_cast<float>(M_PI);
    panLeft_[s] = std::sqrt(2.0f) * std::cos(angle);
    panRight_[s] = std::sqrt(2.0f) * std::sin(angle);
  }
}

void Mixer::mix(float* out, int frames) {
  int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count();
  int64_t firstFrame = strums_.now();
  for (int done = 0; done < frames;) {
    int block = strums_.fireDue(std::min(kBlockFrames, frames - done));
    mixBlock(out + done * kChannels, block, now);
    strums_.passed(block);
    done += block;
  }
  if (tap_) tap_->mixed(out, frames, firstFrame);
  struck_.wakeIfTold();
}

void Mixer::takeStarts() {
  starts_.take([this](int index) {
    Playback& playback = playback_[index];
    uint32_t command = voices_[index].command();
    // A voice already playing takes its restart up in advance().
    if (playback.active || SampleVoice::generationOf(command) == playback.generation) return;
    playback.active = true;
    active_[activeCount_++] = static_cast<uint16_t>(index);
  });
}

void Mixer::mixBlock(float* out, int frames, int64_t now) {
  takeStarts();
  clearBuses();
  for (int i = 0; i < activeCount_;) {
    int index = active_[i];
    if (advance(index, frames, now)) {
      ++i;
      continue;
    }
    playback_[index].active = false;
    playback_[index].reader.sample = nullptr;
    active_[i] = active_[--activeCount_];
  }
  live_.mixInto(buses_, frames, now);
  strumLive_.mixInto(buses_, frames, now);
  std::array<float, kBlockFrames> click{};
  strums_.addClick(click.data(), frames);
  writeOutput(out, frames, click.data());
}

// One block of one voice; false when the voice has ended (stopped, finished, or no sample).
bool Mixer::advance(int index, int frames, int64_t now) {
  SampleVoice& voice = voices_[index];
  Playback& playback = playback_[index];
  SampleReader& reader = playback.reader;
  float* bus = buses_[stringOfVoice(index) - 1].data();
  uint32_t command = voice.command();
  uint32_t generation = SampleVoice::generationOf(command);
  float rate = voice.targetRate();
  bool started = generation != playback.generation;
  if (started) {
    // Restarted while sounding: the old note fades out under the new one. Longer would not
    // help: the two sound the same pitch, and where their phases oppose they cancel.
    if (reader.sample) playback.tail = {reader, playback.gain, playback.gain / kRestrikeFadeFrames};
    playback.generation = generation;
    // A new pick starts at once at the pitch asked of it.
    reader.restart(SampleVoice::playingIn(command)
                       ? bank_.sample(noteOfVoice(index), voice.velocity())
                       : nullptr,
                   rate);
    playback.gain = voice.targetGain();
    playback.rampTarget = playback.gain;
    playback.palmMuted = voice.palmMuted();
    playback.palm = {};
  } else if (!SampleVoice::playingIn(command)) {
    // Stopped: faded out over a block's length, however short the pieces it is mixed in.
    float to = rampedGain(playback, 0.0f, frames);
    addVoice(bus, playback, frames, to, rate);
    fadeTail(bus, playback.tail, frames, true);
    playback.gain = to;
    return to > 0.0f && !reader.finished();
  }
  if (!reader.sample) {  // stopped before it began, or its sample is not ready
    fadeTail(bus, playback.tail, frames, true);
    return false;
  }
  fadeTail(bus, playback.tail, frames, false);
  float to = rampedGain(playback, voice.targetGain(), frames);
  addVoice(bus, playback, frames, to, rate);
  playback.gain = to;
  if (started) voice.markMixed(generation, now);
  if (!reader.finished() && !(playback.palmMuted && playback.palm.silent())) return true;
  fadeTail(bus, playback.tail, 0, true);
  return false;
}

// The gain at the end of `frames` frames: a change of target is ramped at the pace that reaches
// it in kBlockFrames frames, so a mix cut into short pieces does not click.
float Mixer::rampedGain(Playback& playback, float target, int frames) {
  if (target != playback.rampTarget) {
    playback.rampTarget = target;
    playback.rampStep = (target - playback.gain) / static_cast<float>(kBlockFrames);
  }
  float to = playback.gain + playback.rampStep * static_cast<float>(frames);
  bool passed = playback.rampStep >= 0.0f ? to >= target : to <= target;
  return passed ? target : to;
}

// One block of a voice's sample into its bus, its gain ramped from the last block's to `to`, with
// the palm on it when it was struck so.
void Mixer::addVoice(float* bus, Playback& playback, int frames, float to, float rate) {
  if (playback.palmMuted) {
    playback.palm.add(bus, playback.reader, frames, playback.gain, to, rate);
  } else {
    playback.reader.add(bus, frames, playback.gain, to, rate);
  }
}

// One block of a restruck note's old sound, at the pitch it had; `ending` fades it out within
// this block. It falls by its step each frame and is silent from the frame it reaches zero, so
// the fade takes the same frames however the mixing is cut.
void Mixer::fadeTail(float* bus, Tail& tail, int frames, bool ending) {
  if (!tail.reader.sample) return;
  float to = ending ? 0.0f : tail.gain - tail.step * static_cast<float>(frames);
  int fading = frames;
  if (!ending && to <= 0.0f) {
    to = 0.0f;
    fading =
        tail.step > 0.0f ? std::min(frames, static_cast<int>(std::ceil(tail.gain / tail.step))) : 0;
  }
  if (fading > 0) tail.reader.add(bus, fading, tail.gain, to, tail.reader.rate);
  tail.gain = to;
  if (to <= 0.0f) tail.reader.sample = nullptr;
}

// Buses are always a whole block long, so their loops have a fixed length; a shorter block
// just leaves the rest at zero.
void Mixer::clearBuses() {
  for (auto& bus : buses_) bus.fill(0.0f);
}

// centre: a mono sound in the middle of the field, beside the strings (the metronome's click).
void Mixer::writeOutput(float* out, int frames, const float* centre) const {
  std::array<float, kBlockFrames> left{}, right{};
  for (int s = 0; s < kStringCount; ++s) {
    const float* __restrict bus = buses_[s].data();
    for (int f = 0; f < kBlockFrames; ++f) {
      left[f] += panLeft_[s] * bus[f];
      right[f] += panRight_[s] * bus[f];
    }
  }
  for (int f = 0; f < frames; ++f) {
    out[2 * f] = softLimit(left[f] + centre[f]);
    out[2 * f + 1] = softLimit(right[f] + centre[f]);
  }
}

}  // namespace plectrum::engine
