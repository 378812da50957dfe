// Note events at the voice level: a voice that reports every start and end of its note to a
// listener, with the string it sounds on and a velocity from its start volume. Whatever wants
// the notes as played (the recording's MIDI file) listens here. Main thread only.
#pragma once

#include "platform/audio_voice.h"

namespace plectrum::desktop {

class NoteEventListener {
 public:
  virtual ~NoteEventListener() = default;
  virtual void noteOn(int stringId, int midiNote, int velocity) = 0;
  virtual void noteOff(int stringId, int midiNote) = 0;
};

class TappedVoice : public AudioVoice {
 public:
  void attach(AudioVoice* inner, int stringId, int midiNote, NoteEventListener* listener) {
    inner_ = inner;
    stringId_ = stringId;
    midiNote_ = midiNote;
    listener_ = listener;
  }

  float volume() const override { return inner_->volume(); }
  void setVolume(float volume) override { inner_->setVolume(volume); }
  // A restart ends the note that was sounding before the new one begins.
  void play() override;
  void stop() override;

 private:
  AudioVoice* inner_ = nullptr;
  NoteEventListener* listener_ = nullptr;
  int stringId_ = 0;
  int midiNote_ = 0;
  bool sounding_ = false;
};

}  // namespace plectrum::desktop
