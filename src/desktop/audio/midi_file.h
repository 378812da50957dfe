// Standard MIDI Files of a take: format 0, one track named "plectrum" in 4/4 time at 120 beats a
// minute with 480 ticks a beat, each guitar string on a channel of its own, so that one pitch
// held on two strings stays two notes. The channels follow MIDI out's order: by default the
// guitar's, the high E on channel 1 and the low E on 6.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plectrum::desktop {

// Per string 1..6 (our numbering, 1 the low E), the MIDI channel 1..16 of its notes; element 0
// is no string.
using StringChannels = std::array<int, 7>;
inline constexpr StringChannels kGuitarOrderChannels{0, 6, 5, 4, 3, 2, 1};

struct MidiNoteEvent {
  int64_t frame;  // from the start of the take, at the mixer's rate
  int stringId;   // 1..6
  int midiNote;
  int velocity;  // 0 ends the note
};

// The whole file's bytes. Events must be in time order; `program` (0-based General MIDI) is set
// on every string's channel first. Notes still sounding at endFrame end there; a note's end with
// no start before it is left out.
std::string standardMidiFile(const std::vector<MidiNoteEvent>& events, int program,
                             int64_t endFrame,
                             const StringChannels& channels = kGuitarOrderChannels);

}  // namespace plectrum::desktop
