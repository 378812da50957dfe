// The slots of the menu icon array AllTextute: the desktop draws one picture per slot at
// start-up, the menus and the scene pick them by these names. Slots without a name are blank.
#pragma once

namespace plectrum {

enum IconSlot : int {
  kIconOptions = 0,       // a gear: the button that opens the options
  kIconSmallDown = 1,     // one arrow to the left: a small step down
  kIconSmallUp = 2,       // one arrow to the right: a small step up
  kIconLargeDown = 3,     // two arrows to the left: a large step down
  kIconLargeUp = 4,       // two arrows to the right: a large step up
  kIconZoomOut = 5,       // a magnifier with a minus: a smaller guitar
  kIconResetZoom = 6,     // a circling arrow: the guitar back at its first size
  kIconZoomIn = 7,        // a magnifier with a plus: a larger guitar
  kIconNoteDown = 8,      // a note with a falling arrow: a note lower, or the previous MIDI port
  kIconNoteUp = 9,        // a note with a rising arrow: a note higher, or the next MIDI port
  kIconStatusBadge = 12,  // a framed dark ground: behind the status message
  kIconFreeFret = 17,     // an empty fret grid cell: a fret the chord does not hold
  kIconChosenFret = 18,   // a fret grid cell with a green dot: the fret the chord holds
  kIconNotPlayed = 19,    // a fret grid cell with a red cross: the chord leaves the string silent
  kIconMark = 20,         // a green tick: the confirmation and selection mark
  kIconCount = 21,        // slots in all
};

}  // namespace plectrum
