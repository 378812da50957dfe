// SDL2 audio output. The callback runs on SDL's audio thread and only mixes.
#include "desktop/audio/sdl_audio_device.h"

#include <SDL.h>

#include <cstdio>

#include "desktop/audio/alsa_quiet.h"
#include "desktop/audio/audio_format.h"
#include "desktop/audio/mixer.h"

namespace plectrum::desktop {
namespace {

void mixCallback(void* userdata, Uint8* stream, int length) {
  auto* mixer = static_cast<Mixer*>(userdata);
  int frames = length / static_cast<int>(kChannels * sizeof(float));
  mixer->mix(reinterpret_cast<float*>(stream), frames);
}

void reportSilent(const char* what) {
  std::fprintf(stderr, "plectrum: no audio device (%s); running silent\n", what);
}

}  // namespace

bool SdlAudioDevice::open(Mixer& mixer) {
  if (isOpen()) return true;
  quietAlsaDiagnostics();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reportSilent(SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBlockFrames;
  wanted.callback = mixCallback;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the card really plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    reportSilent(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (!isOpen()) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace plectrum::desktop
