// The tuning MIDI input plays in: the note each string sounds open, which a capo raises, the
// open note the neck's frets are numbered from (the nut's), and how many frets lie above the
// capo, up to the neck's last.
#pragma once

#include <array>

#include "engine/string_choice.h"

namespace plectrum::desktop {

struct MidiTuning {
  std::array<int, 7> soundingOpenNotes{};  // [string 1..6]
  std::array<int, 7> nutOpenNotes{};
  int frets = engine::kFretsPerString;

  // The fret on the neck, counted from the nut, where string s plays the note.
  int neckFret(int stringId, int noteId) const { return noteId - nutOpenNotes[stringId]; }
};

}  // namespace plectrum::desktop
