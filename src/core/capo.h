// The capo: a bar clamped across all six strings at one fret. The strings ring open from there,
// so every open note rises by the capo's fret, chord shapes are fingered above it, and the stretch
// of the neck between the nut and the capo is dead.
#pragma once

#include "core/start_script.h"

namespace plectrum {

inline constexpr int kHighestCapoFret = 12;

// The note string s sounds when struck open: its tuned open note raised by the capo.
inline int soundingOpenNote(const StartScript& s, int stringId) {
  return s.firstNoteId + s.startString[stringId] + s.capoFret;
}

// A fret collider of string s, numbered as the scene numbers them, that lies behind the capo.
inline bool behindCapo(const StartScript& s, int stringId, int colliderName) {
  return static_cast<long long>(colliderName) - s.guitarNoteCorrection[stringId] < s.capoFret;
}

}  // namespace plectrum
