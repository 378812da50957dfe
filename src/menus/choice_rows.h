// Rows that the scrolling choice windows share (the group list, the chord library list and the
// colour palette): the centred title, the "=>" marker cell and the "Back" and "Exit" foot row.
#pragma once

#include <string>

#include "core/start_script.h"

namespace plectrum {

// The window's title, width x height, centred in a row of its own, and the gap below it.
void centredTitle(StartScript& s, const std::string& title, float width, float height);

// The "=>" marker column of a list row, 0.1 H square, blank where unmarked; its click does
// nothing.
void markerCell(StartScript& s, bool marked);

// The "Back" and "Exit" row at the foot of a list, after a gap; true when "Back" was clicked,
// which the caller answers. "Exit" leaves the strumming strip as it is.
bool backAndExitRow(StartScript& s);

}  // namespace plectrum
