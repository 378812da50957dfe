// Standard MIDI Files of a take: format 0, one track named "plectrum" in 4/4 time at 120 beats a
// minute with 480 ticks a beat, each guitar string on a channel of its own (string 1, the low E,
// on channel 1), so that one pitch held on two strings stays two notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plectrum::desktop {

struct MidiNoteEvent {
  int64_t frame;  // from the start of the take, at the mixer's rate
  int stringId;   // 1..6
  int midiNote;
  int velocity;  // 0 ends the note
};

// The whole file's bytes. Events must be in time order; `program` (0-based General MIDI) is set
// on every channel first. Notes still sounding at endFrame end there.
std::string standardMidiFile(const std::vector<MidiNoteEvent>& events, int program,
                             int64_t endFrame);

}  // namespace plectrum::desktop
