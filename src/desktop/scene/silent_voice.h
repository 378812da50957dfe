// A voice that keeps its volume but makes no sound: the stand-in when the
// program has no audio engine for a note.
#pragma once

#include "platform/audio_voice.h"

namespace plectrum::desktop {

class SilentVoice : public AudioVoice {
 public:
  float volume() const override { return volume_; }
  void setVolume(float volume) override { volume_ = volume; }
  void play() override {}
  void stop() override {}

 private:
  float volume_ = 1.0f;
};

}  // namespace plectrum::desktop
