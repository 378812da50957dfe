// The guitarist's choice of string for a note.
#include "engine/string_choice.h"

namespace plectrum::engine {
namespace {

// Of the strings that reach the note (and are free, when asked), the one tuned highest; the
// higher string number where two are tuned alike.
int highestReaching(int noteId, const std::array<int, 7>& openNotes, int frets,
                    const std::array<bool, 7>& busy, bool freeOnly) {
  int best = 0;
  for (int s = 1; s <= 6; ++s) {
    if (!stringReaches(openNotes[s], noteId, frets) || (freeOnly && busy[s])) continue;
    if (best == 0 || openNotes[s] >= openNotes[best]) best = s;
  }
  return best;
}

}  // namespace

bool stringReaches(int openNote, int noteId, int frets) {
  return noteId >= openNote && noteId < openNote + frets;
}

int chooseString(int noteId, const std::array<int, 7>& openNotes, const std::array<bool, 7>& busy,
                 int frets) {
  int free = highestReaching(noteId, openNotes, frets, busy, true);
  return free != 0 ? free : highestReaching(noteId, openNotes, frets, busy, false);
}

}  // namespace plectrum::engine
