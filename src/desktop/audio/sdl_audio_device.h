// The sound card, through SDL2's audio device: a callback that asks the mixer for each buffer.
// SDL types stay out of this header.
#pragma once

#include <cstdint>

namespace plectrum::desktop {

class Mixer;

class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() { close(); }

  // Opens the default device at 48 kHz stereo float with a 256-frame buffer (SDL converts if
  // the card wants something else) and starts it. On failure prints one line on stderr and
  // returns false; the program then runs silent.
  bool open(Mixer& mixer);
  // Stops the callback (waiting for one in progress) and closes the device.
  void close();
  bool isOpen() const { return device_ != 0; }

 private:
  uint32_t device_ = 0;
};

}  // namespace plectrum::desktop
