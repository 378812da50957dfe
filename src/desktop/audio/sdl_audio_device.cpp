// SDL2 audio output. The callback runs on SDL's audio thread and only mixes, and times itself.
#include "desktop/audio/sdl_audio_device.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "desktop/audio/alsa_quiet.h"
#include "desktop/audio/audio_thread_priority.h"
#include "engine/audio_format.h"
#include "engine/mixer.h"

namespace plectrum::desktop {
namespace {

int64_t nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A buffer came too late when its mixing took longer than it plays, or when the audio thread
// was not run for two buffers' time: SDL keeps about two buffers queued, so the card has then
// played them all and ran dry.
void countUnderrun(SdlAudioDevice::Callback& state, int64_t start, int64_t end) {
  double period = state.bufferSeconds * 1e9;
  bool slowMix = double(end - start) > period;
  bool starved =
      state.lastStartNanoseconds != 0 && double(start - state.lastStartNanoseconds) > 2.0 * period;
  if (slowMix || starved) state.underruns->fetch_add(1, std::memory_order_relaxed);
  state.lastStartNanoseconds = start;
}

void mixCallback(void* userdata, Uint8* stream, int length) {
  auto& state = *static_cast<SdlAudioDevice::Callback*>(userdata);
  if (state.lastStartNanoseconds == 0) {
    state.priority->store(raiseAudioThreadPriority(), std::memory_order_relaxed);
  }
  int64_t start = nowNanoseconds();
  int frames = length / static_cast<int>(engine::kChannels * sizeof(float));
  state.mixer->mix(reinterpret_cast<float*>(stream), frames);
  countUnderrun(state, start, nowNanoseconds());
}

void reportSilent(const char* what) {
  std::fprintf(stderr, "plectrum: no audio device (%s); running silent\n", what);
}

}  // namespace

int defaultDeviceBuffer() {
  return realTimeAllowed() ? kRealTimeThreadBuffer : kOrdinaryThreadBuffer;
}

bool validDeviceBuffer(int frames) {
  return frames >= kSmallestDeviceBuffer && frames <= kLargestDeviceBuffer &&
         (frames & (frames - 1)) == 0;
}

bool SdlAudioDevice::open(engine::Mixer& mixer, int bufferFrames) {
  if (isOpen()) return true;
  if (bufferFrames == 0) bufferFrames = defaultDeviceBuffer();
  quietAlsaDiagnostics();
  // PulseAudio and PipeWire show the stream by these, as an instrument rather than a game.
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Guitar");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "Music");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reportSilent(SDL_GetError());
    return false;
  }
  callback_ = {.mixer = &mixer,
               .bufferSeconds = double(bufferFrames) / engine::kSampleRate,
               .lastStartNanoseconds = 0,
               .underruns = &underruns_,
               .priority = &priority_};
  SDL_AudioSpec wanted{};
  wanted.freq = engine::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = engine::kChannels;
  wanted.samples = static_cast<Uint16>(bufferFrames);
  wanted.callback = mixCallback;
  wanted.userdata = &callback_;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the card really plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    reportSilent(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  bufferFrames_ = obtained.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (!isOpen()) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  bufferFrames_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace plectrum::desktop
