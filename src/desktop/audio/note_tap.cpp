// Turning the controller's voice calls into note events, one note per string.
#include "desktop/audio/note_tap.h"

#include <algorithm>
#include <cmath>

#include "engine/note_velocity.h"
#include "engine/pitch_bend.h"

namespace plectrum::desktop {

class NoteTap::TappedVoice : public AudioVoice {
 public:
  TappedVoice(NoteTap& tap, AudioVoice& inner, int stringId, int noteId)
      : tap_(tap), inner_(inner), stringId_(stringId), noteId_(noteId) {}

  float volume() const override { return inner_.volume(); }
  // The envelope only lowers a voice's volume in its release, so the first fall ends the note.
  void setVolume(float volume) override {
    bool falling = volume < inner_.volume();
    inner_.setVolume(volume);
    if (falling) tap_.ended(stringId_, noteId_);
  }
  void play() override {
    inner_.play();
    tap_.started(stringId_, noteId_, velocity_);
  }
  void setVelocity(int velocity) override {
    velocity_ = velocity;
    inner_.setVelocity(velocity);
  }
  void setPalmMute(bool muted) override { inner_.setPalmMute(muted); }
  void setPitchBend(float semitones) override {
    inner_.setPitchBend(semitones);
    tap_.bent(stringId_, noteId_, semitones);
  }
  void stop() override {
    inner_.stop();
    tap_.ended(stringId_, noteId_);
  }

 private:
  NoteTap& tap_;
  AudioVoice& inner_;
  int stringId_;
  int noteId_;
  int velocity_ = kDefaultVelocity;
};

NoteTap::NoteTap() {
  sounding_.fill(-1);
  bends_.fill(0.0f);
  shifts_.fill(0);
  velocities_.fill(kDefaultVelocity);
}

NoteTap::~NoteTap() = default;

void NoteTap::addListener(NoteListener* listener) {
  listeners_.push_back(listener);
}

void NoteTap::removeListener(NoteListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

AudioVoice* NoteTap::tapped(AudioVoice* inner, int stringId, int noteId) {
  if (!inner || stringId < 1 || stringId > engine::kStringCount) return inner;
  return &voices_.emplace_back(*this, *inner, stringId, noteId);
}

void NoteTap::endAll() {
  for (int s = 1; s <= engine::kStringCount; ++s) {
    if (sounding_[s] >= 0) ended(s, sounding_[s]);
  }
}

void NoteTap::passOn(engine::StruckNotes& struck) {
  struck.drain([this](const engine::StruckNote& note) {
    for (NoteListener* listener : listeners_)
      listener->strummed(note.stringId, note.noteId, note.velocity, note.frame);
  });
}

void NoteTap::started(int stringId, int noteId, int velocity) {
  if (sounding_[stringId] >= 0) ended(stringId, sounding_[stringId]);
  // A string's bend outlives its note on a channel of its own: the next note starts level.
  if (bends_[stringId] != 0.0f) bend(stringId, 0.0f);
  sounding_[stringId] = noteId;
  shifts_[stringId] = 0;
  velocities_[stringId] = velocity;
  for (NoteListener* listener : listeners_) listener->noteOn(stringId, noteId, velocity);
}

// A move beyond the bend range (a legato slide of more than two frets) is sent as the note it
// reaches, bent by what is left: a receiver then sounds the right pitch, picked again.
void NoteTap::bent(int stringId, int noteId, float semitones) {
  if (sounding_[stringId] != noteId) return;
  int shift = shifts_[stringId];
  if (std::fabs(semitones - static_cast<float>(shift)) > engine::kDefaultBendRangeSemitones) {
    int reached =
        std::clamp(noteId + static_cast<int>(std::lround(semitones)), 0, engine::kNoteCount - 1);
    for (NoteListener* listener : listeners_) listener->noteOff(stringId, noteId + shift);
    shift = shifts_[stringId] = reached - noteId;
    bend(stringId, semitones - static_cast<float>(shift));
    for (NoteListener* listener : listeners_)
      listener->noteOn(stringId, reached, velocities_[stringId]);
    return;
  }
  if (bends_[stringId] != semitones - static_cast<float>(shift))
    bend(stringId, semitones - static_cast<float>(shift));
}

void NoteTap::bend(int stringId, float semitones) {
  bends_[stringId] = semitones;
  for (NoteListener* listener : listeners_) listener->pitchBend(stringId, semitones);
}

void NoteTap::ended(int stringId, int noteId) {
  if (sounding_[stringId] != noteId) return;
  sounding_[stringId] = -1;
  for (NoteListener* listener : listeners_) listener->noteOff(stringId, noteId + shifts_[stringId]);
}

}  // namespace plectrum::desktop
