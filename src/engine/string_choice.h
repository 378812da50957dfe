// Which string plays a note that arrives by MIDI, as a guitarist would choose: the highest
// string (by its open note) whose frets reach the note, that is the lowest position on the
// neck; a string that is free wins over one that is sounding. A pure function for any thread.
#pragma once

#include <array>

namespace plectrum::engine {

inline constexpr int kFretsPerString = 24;  // frets 0 (open) .. 23

// openNotes[s] and busy[s] for string numbers 1..6 (index 0 is not a string). The string
// number, or 0 when no string reaches the note.
int chooseString(int noteId, const std::array<int, 7>& openNotes, const std::array<bool, 7>& busy);

}  // namespace plectrum::engine
