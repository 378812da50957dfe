// The tuning MIDI input plays in, as the controller holds it now: the strings' open notes by the
// controller's own rule for a struck open string, capo and all.
#pragma once

#include "desktop/midi/midi_tuning.h"
#include "platform/shown_play.h"

namespace plectrum::desktop {

MidiTuning midiTuningOf(const OpenStrings& open);

}  // namespace plectrum::desktop
