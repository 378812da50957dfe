// The controller's tuning for MIDI input.
#include "desktop/program/controller_midi_tuning.h"

namespace plectrum::desktop {

// Converts the controller's open strings to MIDI input's tuning.
MidiTuning midiTuningOf(const OpenStrings& open) {
  MidiTuning tuning;
  for (int string = 1; string <= 6; ++string) {
    tuning.soundingOpenNotes[string] = open.soundingNotes[string];
    // With a capo on fret 2, open note 18 gives nut note 16, so neckFret() returns 2.
    tuning.nutOpenNotes[string] = open.soundingNotes[string] - open.capoFret;
  }
  tuning.frets = engine::kFretsPerString - open.capoFret;
  return tuning;
}

}  // namespace plectrum::desktop
