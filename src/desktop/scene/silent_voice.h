// A voice that keeps its volume and playing state but makes no sound: the stand-in when the
// program has no audio engine for a note.
#pragma once

#include "platform/audio_voice.h"

namespace plectrum::desktop {

class SilentVoice : public AudioVoice {
 public:
  float volume() const override { return volume_; }
  void setVolume(float volume) override { volume_ = volume; }
  void play() override { playing_ = true; }
  void stop() override { playing_ = false; }
  bool playing() const { return playing_; }

 private:
  float volume_ = 1.0f;
  bool playing_ = false;
};

}  // namespace plectrum::desktop
