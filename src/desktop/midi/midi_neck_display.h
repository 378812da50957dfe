// What MIDI input plays, shown at the next frame: a marker on the fret of each string that
// sounds, and the latest note in the status message, as a click on the neck shows it; the note
// of each string goes to the scene contract, where the controller names the chord they form.
#pragma once

#include <array>

#include "desktop/midi/midi_tuning.h"
#include "desktop/scene/neck_markers.h"
#include "engine/midi_note_player.h"
#include "platform/scene_contract.h"

namespace plectrum::desktop {

class MidiNeckDisplay {
 public:
  // Main thread, once per frame, with the tuning as it stands now.
  void update(engine::MidiNotePlayer& player, NeckMarkers& markers, const MidiTuning& tuning,
              SceneContract& contract);

 private:
  std::array<int, 7> shown_{-1, -1, -1, -1, -1, -1, -1};
};

}  // namespace plectrum::desktop
