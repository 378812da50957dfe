// The guitar's notes as events, for whoever wants them beside the sound: MIDI output, a
// recorder. The tap wraps each voice the controller plays and turns its calls into note on and
// note off, one note at a time per string as on a guitar: a note starts when its voice is
// played and ends when its release begins (its volume first falls), when it is stopped, or when
// the next note on its string starts, whose note on then follows its note off. A bend of the
// sounding note is reported as it moves, within two semitones of the note reported; a move
// further is reported as the note it reaches. The right hand's strums, which the mixer plays
// itself, are passed on from its queue of struck notes with the frame each sounded on.
//
//   NoteTap tap;
//   scene voice of (string, note) = tap.tapped(engineVoice, string, note);
//   tap.addListener(&midiOut);
//   tap.passOn(mixer.struckNotes());  // often, once the mixer's wake has come
//
// Main thread only, like the voices themselves.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/audio_format.h"
#include "engine/struck_notes.h"
#include "platform/audio_voice.h"

namespace plectrum::desktop {

class NoteListener {
 public:
  virtual ~NoteListener() = default;
  // stringId 1..6; noteId 0..72, which sounds MIDI note noteId + 24; velocity 1..127.
  virtual void noteOn(int stringId, int noteId, int velocity) = 0;
  virtual void noteOff(int stringId, int noteId) = 0;
  // The string's note moved `semitones` from its own pitch (0: back to it), before its next note
  // on when that starts level again.
  virtual void pitchBend(int /*stringId*/, float /*semitones*/) {}
  // A note of the right hand's strums, struck (velocity 1..127) or let go (0) on the mixer's
  // frame `frame`, told soon after the mixer played it: by default a note on or off now.
  virtual void strummed(int stringId, int noteId, int velocity, int64_t /*frame*/) {
    if (velocity > 0) {
      noteOn(stringId, noteId, velocity);
    } else {
      noteOff(stringId, noteId);
    }
  }
};

class NoteTap {
 public:
  NoteTap();
  NoteTap(const NoteTap&) = delete;
  NoteTap& operator=(const NoteTap&) = delete;
  ~NoteTap();

  void addListener(NoteListener* listener);
  void removeListener(NoteListener* listener);

  // A voice that plays through `inner` and reports its notes. Lives as long as the tap.
  AudioVoice* tapped(AudioVoice* inner, int stringId, int noteId);

  // Ends every note still on, as when the program quits.
  void endAll();

  // Passes the notes the strums have struck and let go since the last call on to the
  // listeners. They sound through voices of the mixer's own, beside the controller's: they are
  // told apart from the notes above and leave those as they are.
  void passOn(engine::StruckNotes& struck);

 private:
  class TappedVoice;
  void started(int stringId, int noteId, int velocity);
  void ended(int stringId, int noteId);
  void bent(int stringId, int noteId, float semitones);
  void bend(int stringId, float semitones);

  std::array<int, engine::kStringCount + 1> sounding_;
  std::array<float, engine::kStringCount + 1> bends_;  // the last bend each string reported
  // Per string: how far the reported note lies from the voice's (a move past the bend range),
  // and the velocity it was struck with.
  std::array<int, engine::kStringCount + 1> shifts_;
  std::array<int, engine::kStringCount + 1> velocities_;
  std::vector<NoteListener*> listeners_;
  std::deque<TappedVoice> voices_;
};

}  // namespace plectrum::desktop
