// The right hand: strums of a chord, once or in a pattern at a tempo, placed by the sound engine
// at exact sample positions. The controller decides what to strum and hands it over here; every
// call returns at once, and the strokes sound from the engine's next buffers.
#pragma once

#include <array>

#include "platform/strum_pattern.h"

namespace plectrum {

// The note id each string 1..6 sounds in a chord (index 0 is not a string); -1: not played.
using StrumChord = std::array<int, 7>;

// How hard a stroke strikes (a MIDI velocity) and how fast it crosses the strings.
struct StrokeTouch {
  int velocity = 90;
  int spreadMs = 12;  // between one string and the next: a few ms fast, tens slow
};

class Strummer {
 public:
  virtual ~Strummer() = default;
  // Main thread. One stroke of a chord now: a down-stroke from the low string up, an up-stroke
  // from the high string down over the top strings, a mute as a damped down-stroke.
  virtual void strum(const StrumChord& chord, StrumStep stroke, StrokeTouch touch) = 0;
  // Main thread. Plays the pattern over and over from the next buffer, or, while one runs,
  // from its next step on; clickOn sounds a metronome click on each beat.
  virtual void startPattern(const StrumPattern& pattern, int tempo, bool clickOn,
                            const StrumChord& chord) = 0;
  // Main thread. The running pattern strums this chord from its next step.
  virtual void changeChord(const StrumChord& chord) = 0;
  // Main thread. Ends the pattern; the strings it struck are let go.
  virtual void stopPattern() = 0;
};

}  // namespace plectrum
