// Choosing the frets of a chord box: from the nut when the chord fits into the first frets,
// else from its lowest fretted fret, tall enough for its highest.
#include "fretboard/chord_box.h"

#include <algorithm>

#include "core/start_script.h"

namespace plectrum {

ChordBoxView chordBoxOf(const std::vector<int>& row, bool mirrored) {
  ChordBoxView box;
  int lowest = 0, highest = 0;
  for (int k = 0; k < kStringCount; ++k) {
    int fret = k < static_cast<int>(row.size()) ? row[k] : kNotPlayed;
    box.frets[mirrored ? kStringCount - 1 - k : k] = fret;
    if (fret <= 0) continue;
    lowest = lowest == 0 ? fret : std::min(lowest, fret);
    highest = std::max(highest, fret);
  }
  if (highest > kChordBoxFrets) box.firstFret = lowest;
  box.fretRows = std::max(kChordBoxFrets, highest - box.firstFret + 1);
  return box;
}

void StartScript::drawChordBox(Rect rect) {
  if (chordBoxes != "yes") return;
  platform.gui->chordBox(rect, chordBoxOf(currentChordStrings, leftHanded == "yes"), menuStyle);
}

}  // namespace plectrum
