// Bringing the neck up to date with the notes MIDI input sounds.
#include "desktop/midi/midi_neck_display.h"

namespace plectrum::desktop {

std::optional<MidiStringNotes> MidiNeckDisplay::update(engine::MidiNotePlayer& player,
                                                       NeckMarkers& markers,
                                                       const MidiTuning& tuning) {
  if (!player.takeDisplayChange()) return std::nullopt;
  MidiStringNotes now;
  for (int s = 1; s <= 6; ++s) {
    int noteId = player.shownNote(s);
    markers.show(s, noteId >= 0 ? tuning.neckFret(s, noteId) : -1);
    now.notes[s] = noteId;
    now.struck[s] = noteId >= 0 && noteId != shown_[s];
    shown_[s] = noteId;
  }
  return now;
}

}  // namespace plectrum::desktop
