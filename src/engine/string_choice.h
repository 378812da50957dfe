// Which string plays a note that arrives by MIDI. By pitch, as a guitarist would choose: the
// highest string (by its open note) whose frets reach the note, that is the lowest position on
// the neck; a string that is free wins over one that is sounding. By channel, as a MIDI guitar
// sends: one channel per string in guitar order, string 1 (the high E) on the base channel and
// the low E on base + 5. Pure functions for any thread.
#pragma once

#include <array>

namespace plectrum::engine {

inline constexpr int kFretsPerString = 24;  // frets 0 (open) .. 23

// openNotes[s] and busy[s] for string numbers 1..6 (index 0 is not a string); each string has
// `frets` notes from its open note up (fewer above a capo, the open note then being the
// capo's). The string number, or 0 when no string reaches the note.
int chooseString(int noteId, const std::array<int, 7>& openNotes, const std::array<bool, 7>& busy,
                 int frets = kFretsPerString);

// Whether a string whose open note is openNote has a fret for the note among its `frets`.
bool stringReaches(int openNote, int noteId, int frets = kFretsPerString);

// The base channels a MIDI guitar's six channels fit above: 1..11 of the 16.
inline constexpr int kFirstBaseChannel = 1;
inline constexpr int kLastBaseChannel = 11;

// Our string number (1 is the lowest open note, as everywhere in the program) for a note on
// `channel` (1..16) when the strings take channels baseChannel..baseChannel + 5 in guitar order,
// or 0 for a channel outside them.
inline int stringOfChannel(int channel, int baseChannel) {
  int guitarString = channel - baseChannel + 1;  // 1 = high E
  return guitarString >= 1 && guitarString <= 6 ? 7 - guitarString : 0;
}

}  // namespace plectrum::engine
