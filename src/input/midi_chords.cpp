// Chords held on MIDI input, as the platform passes them on each frame, voiced as a guitarist
// would hold them and strummed: the library shape of the same pitch classes, with the bass in the
// bass where a shape has it, nearest to where the hand last was; in the player's tuning, above
// the capo. Held on arrival it is strummed once, or the running pattern plays it until its keys
// are up.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/capo.h"
#include "core/start_script.h"
#include "input/right_hand.h"

namespace plectrum {

namespace {

constexpr StrokeTouch kMidiChordTouch{.velocity = 100, .spreadMs = 10};

struct Shape {
  uint16_t pitchClasses = 0;
  int bass = -1;     // the lowest note's pitch class
  int position = 0;  // the lowest fret held, 0 for an open shape
};

Shape shapeOf(const StartScript& s, const StrumChord& chord) {
  Shape shape;
  int lowest = -1;
  int position = 99;
  for (int k = 1; k <= kStringCount; ++k) {
    if (chord[k] < 0) continue;
    shape.pitchClasses |= static_cast<uint16_t>(1u << (chord[k] % 12));
    if (lowest < 0 || chord[k] < lowest) lowest = chord[k];
    int fret = chord[k] - soundingOpenNote(s, k);
    if (fret > 0) position = std::min(position, fret);
  }
  shape.bass = lowest < 0 ? -1 : lowest % 12;
  shape.position = position == 99 ? 0 : position;
  return shape;
}

// No shape of the library holds these notes: each on the lowest free string that reaches it
// within 12 frets, the lowest note first.
StrumChord placedNoteByNote(const StartScript& s, std::vector<int> notes) {
  StrumChord chord;
  chord.fill(-1);
  std::sort(notes.begin(), notes.end());
  for (int note : notes) {
    for (int k = 1; k <= kStringCount; ++k) {
      int fret = note - soundingOpenNote(s, k);
      if (chord[k] < 0 && fret >= 0 && fret <= 12) {
        chord[k] = note;
        break;
      }
    }
  }
  return chord;
}

StrumChord voiced(StartScript& s, const std::vector<int>& notes) {
  uint16_t pitchClasses = 0;
  int lowest = *std::min_element(notes.begin(), notes.end());
  for (int note : notes) pitchClasses |= static_cast<uint16_t>(1u << (note % 12));
  const DataScript& library = *s.dataScript;
  StrumChord best{};
  int bestScore = -1;
  for (const ChordRow& row : library.allChordNotes) {
    StrumChord chord = strumChordOf(s, row);
    Shape shape = shapeOf(s, chord);
    if (shape.pitchClasses != pitchClasses) continue;
    int score = (shape.bass == lowest % 12 ? 0 : 100) + std::abs(shape.position - s.midiHandFret);
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = chord;
    }
  }
  if (bestScore < 0) return placedNoteByNote(s, notes);
  s.midiHandFret = shapeOf(s, best).position;
  return best;
}

}  // namespace

void StartScript::followMidiChord() {
  if (midiChordNotes == heldMidiChord) return;
  heldMidiChord = midiChordNotes;
  if (platform.strummer == nullptr) return;
  if (heldMidiChord.empty()) {
    midiChordHeld = false;
    if (!strumming) platform.strummer->stopPattern();  // the keys are up: the strings let go
    return;
  }
  midiVoicedChord = voiced(*this, heldMidiChord);
  midiChordHeld = true;
  if (strumming) return;  // the pattern takes it from its next step
  platform.strummer->strum(midiVoicedChord, StrumStep::kDown, kMidiChordTouch);
}

void StartScript::holdMidiChord(const std::vector<int>& noteIds) {
  midiChordNotes = noteIds;
}

}  // namespace plectrum
