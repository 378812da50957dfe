// The chord that sounds, named beside the status badge: the notes the strings sound now, from
// the neck and the strip (a voice still sounding, its release included), from MIDI input, or
// the chord the running strum pattern plays. Its box shows the frets the strings sound at.
#include <vector>

#include "core/capo.h"
#include "core/start_script.h"
#include "fretboard/chord_box.h"

namespace plectrum {

namespace {

struct Sounding {
  std::vector<int> notes;  // note ids, -1 where a string is silent; index = string number - 1
  std::vector<int> frets;  // the same as frets above the capo; kNotPlayed where silent
  bool boxed = true;       // every note lies on or above its string's sounding open note
};

int soundingNote(StartScript& s, int stringId) {
  if (s.strumming) return s.strummedChord[stringId];
  if (s.midiChordHeld) return s.midiVoicedChord[stringId];
  if (s.midiNotes[stringId] >= 0) return s.midiNotes[stringId];
  int note = s.fingerKeys[stringId];
  if (note < 0 || note >= s.numOfNotes) return -1;
  std::vector<SceneObject*>& voices = s.voicesOf(stringId);
  if (note >= static_cast<int>(voices.size()) || voices[note] == nullptr) return -1;
  return voices[note]->audioVoice()->volume() > 0.0f ? note : -1;
}

Sounding soundingNow(StartScript& s) {
  Sounding sounding;
  for (int k = 1; k <= kStringCount; ++k) {
    int note = soundingNote(s, k);
    sounding.notes.push_back(note);
    int fret = note < 0 ? kNotPlayed : note - soundingOpenNote(s, k);
    if (note >= 0 && fret < 0) sounding.boxed = false;
    sounding.frets.push_back(fret);
  }
  return sounding;
}

}  // namespace

void StartScript::drawSoundingChord(Rect nameRect, const Rect* boxRect) {
  Sounding sounding = soundingNow(*this);
  std::string name = chordNamer.name(sounding.notes);
  if (name.empty()) return;
  platform.gui->label(nameRect, name, menuStyle);
  if (boxRect != nullptr && chordBoxes == "yes" && sounding.boxed) {
    platform.gui->chordBox(*boxRect, chordBoxOf(sounding.frets, leftHanded == "yes"), menuStyle);
  }
}

}  // namespace plectrum
