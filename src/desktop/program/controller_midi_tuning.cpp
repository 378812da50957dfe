// The controller's tuning for MIDI input.
#include "desktop/program/controller_midi_tuning.h"

#include "core/capo.h"
#include "core/start_script.h"

namespace plectrum::desktop {

MidiTuning midiTuningOf(const StartScript& script) {
  MidiTuning tuning;
  for (int string = 1; string <= 6; ++string) {
    tuning.soundingOpenNotes[string] = soundingOpenNote(script, string);
    tuning.nutOpenNotes[string] = tuning.soundingOpenNotes[string] - script.capoFret;
  }
  tuning.frets = engine::kFretsPerString - script.capoFret;
  return tuning;
}

}  // namespace plectrum::desktop
