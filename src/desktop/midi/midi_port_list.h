// --list-midi: the MIDI system's ports, numbered as --midi-in and --midi-out take them.
#pragma once

#include <ostream>

#include "desktop/midi/midi_options.h"

namespace plectrum::desktop {

// Prints the ports on out; the exit status: 0, or 1 with one line on errors when there is no
// MIDI system.
int listMidiPorts(MidiApi api, std::ostream& out, std::ostream& errors);

}  // namespace plectrum::desktop
