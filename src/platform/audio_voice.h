// One note's audio source: a sample that can be played from its start, stopped, and whose
// volume (0.0 to 1.0) the envelope drives.
#pragma once

namespace plectrum {

// How hard a note is struck, as a MIDI velocity 1..127: a click or a key strikes at the
// default, which sounds at today's level; a fast strum harder.
inline constexpr int kDefaultVelocity = 110;

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  virtual float volume() const = 0;
  virtual void setVolume(float volume) = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
  // The strength of the next play(); the envelope's volume shapes the note on top of it. A voice
  // with one loudness ignores it.
  virtual void setVelocity(int /*velocity*/) {}
  // Moves the sounding note's pitch by `semitones` from its own, without a new attack: a bend, a
  // legato slide, vibrato. play() returns the voice to its own pitch. A voice whose pitch cannot
  // move ignores it.
  virtual void setPitchBend(float /*semitones*/) {}
  // Whether the next play() is struck with the palm resting on the strings: a short, dark note.
  virtual void setPalmMute(bool /*muted*/) {}
};

}  // namespace plectrum
