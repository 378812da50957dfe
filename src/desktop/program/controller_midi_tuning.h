// The tuning MIDI input plays in, as the controller holds it now: the strings' open notes by the
// controller's own rule for a struck open string, capo and all.
#pragma once

#include "desktop/midi/midi_tuning.h"

namespace plectrum {
class StartScript;
}

namespace plectrum::desktop {

MidiTuning midiTuningOf(const StartScript& script);

}  // namespace plectrum::desktop
