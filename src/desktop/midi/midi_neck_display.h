// What MIDI input plays, shown at the next frame: a marker on the fret of each string that
// sounds; the note of each string, and which are newly struck, go on to the controller, which
// names the latest in the status line and the chord they form.
#pragma once

#include <array>
#include <optional>

#include "desktop/midi/midi_tuning.h"
#include "desktop/scene/neck_markers.h"
#include "engine/midi_note_player.h"

namespace plectrum::desktop {

// Per string 1..6 (index 0 is not a string): the note MIDI input sounds (-1: none), and whether
// it was struck since the last change shown.
struct MidiStringNotes {
  std::array<int, 7> notes{-1, -1, -1, -1, -1, -1, -1};
  std::array<bool, 7> struck{};
};

class MidiNeckDisplay {
 public:
  // Main thread, once per frame, with the tuning as it stands now: the strings' notes when they
  // changed since the last frame, else nothing.
  std::optional<MidiStringNotes> update(engine::MidiNotePlayer& player, NeckMarkers& markers,
                                        const MidiTuning& tuning);

 private:
  std::array<int, 7> shown_{-1, -1, -1, -1, -1, -1, -1};
};

}  // namespace plectrum::desktop
