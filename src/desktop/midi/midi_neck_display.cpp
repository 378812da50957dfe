// Bringing the neck up to date with the notes MIDI input sounds.
#include "desktop/midi/midi_neck_display.h"

#include <string>

namespace plectrum::desktop {

void MidiNeckDisplay::update(engine::MidiNotePlayer& player, NeckMarkers& markers,
                             const MidiTuning& tuning, SceneContract& contract) {
  if (!player.takeDisplayChange()) return;
  for (int s = 1; s <= 6; ++s) {
    int noteId = player.shownNote(s);
    markers.show(s, noteId >= 0 ? tuning.neckFret(s, noteId) : -1);
    if (noteId >= 0 && noteId != shown_[s] && noteId < static_cast<int>(contract.allNote.size())) {
      contract.mainMessage = "S. " + std::to_string(s) + "\n" + contract.allNote[noteId];
    }
    shown_[s] = noteId;
    contract.midiNotes[s] = noteId;
  }
}

}  // namespace plectrum::desktop
