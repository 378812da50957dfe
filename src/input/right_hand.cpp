// The right hand: the strum pattern the rhythm screen plays at its tempo, the chord it follows,
// and a chosen chord heard once. What to strum is decided here, on the main thread; the
// platform's Strummer places the strokes in time.
#include "input/right_hand.h"

#include "core/capo.h"
#include "core/settings_table.h"
#include "platform/screen_modes.h"

namespace plectrum {

StrumChord strumChordOf(const StartScript& s, const ChordRow& row) {
  StrumChord chord;
  chord.fill(-1);
  for (int k = 1; k <= kStringCount; ++k) {
    int fret = row[k - 1];
    if (fret == kNotPlayed) continue;
    int note = soundingOpenNote(s, k) + fret;
    if (note >= 0 && note < s.numOfNotes) chord[k] = note;
  }
  return chord;
}

namespace {

const ChordRow& selectedRow(const StartScript& s) {
  return s.chordNoteIds[s.selectedChordId];
}

}  // namespace

void StartScript::loadRightHand() {
  chordNamer.learn(*dataScript);
  for (const StoredSetting* setting :
       {&kStrumPatternSetting, &kStrumTempoSetting, &kMetronomeSetting, &kHearChosenChordsSetting,
        &kMidiChordsSetting}) {
    loadSetting(*this, *setting);
  }
  if (midiChordsGiven) midiChords = "yes";
  if (tempoGiven >= kMinTempo && tempoGiven <= kMaxTempo) strumTempo = tempoGiven;
  if (!patternGiven.empty() && parseStrumPattern(patternGiven).pattern) {
    strumPattern = patternGiven;
  }
  typedStrumPattern = strumPattern;
}

void StartScript::toggleStrumming() {
  if (platform.strummer == nullptr) return;
  if (strumming) {
    platform.strummer->stopPattern();
    strumming = false;
    return;
  }
  std::optional<StrumPattern> pattern = parseStrumPattern(strumPattern).pattern;
  if (!pattern) return;  // only valid patterns are ever kept
  strumming = true;
  strummedChord = midiChordHeld ? midiVoicedChord : strumChordOf(*this, selectedRow(*this));
  platform.strummer->startPattern(*pattern, strumTempo, metronome == "yes", strummedChord);
}

void StartScript::keepPatternInStep() {
  if (!strumming) return;
  if (mainMode != kModeRhythm) {
    toggleStrumming();
    return;
  }
  StrumChord chord = midiChordHeld ? midiVoicedChord : strumChordOf(*this, selectedRow(*this));
  if (chord == strummedChord) return;
  strummedChord = chord;
  platform.strummer->changeChord(chord);
}

void StartScript::hearChord(const ChordRow& row) {
  if (hearChosenChords != "yes" || strumming || platform.strummer == nullptr) return;
  platform.strummer->strum(strumChordOf(*this, row), StrumStep::kDown, kChosenChordTouch);
}

}  // namespace plectrum
