// The rows that the scrolling choice windows share.
#include "menus/choice_rows.h"

#include "menus/screen_size.h"

namespace plectrum {

// Places its rows by the GUI's automatic layout, with flexible space at both ends to centre them.
// The title and the foot row open and close their own horizontal group. markerCell opens none, so
// it belongs inside a row the caller has begun.
void centredTitle(StartScript& s, const std::string& title, float width, float height) {
  Gui& gui = *s.platform.gui;
  gui.beginHorizontal();
  gui.flexibleSpace();
  gui.layoutLabel(title, s.menuStyle, width, height);
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.space(0.02f * screenSizeOf(s).h);
}

void markerCell(StartScript& s, bool marked) {
  float h = screenSizeOf(s).h;
  if (marked) {
    s.platform.gui->layoutButton("=>", s.emptyButton, 0.1f * h, 0.1f * h);
  } else {
    // An empty cell of the same size keeps unmarked captions in line with the marked one.
    s.platform.gui->layoutButton("", s.menuStyle, 0.1f * h, 0.1f * h);
  }
}

bool backAndExitRow(StartScript& s) {
  Gui& gui = *s.platform.gui;
  float h = screenSizeOf(s).h;
  gui.space(0.02f * h);
  gui.beginHorizontal();
  gui.flexibleSpace();
  bool back = gui.layoutButton("Back", s.emptyButton, 0.25f * h, 0.15f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("Exit", s.emptyButton, 0.25f * h, 0.15f * h)) s.exitRule();
  gui.flexibleSpace();
  gui.endHorizontal();
  return back;
}

}  // namespace plectrum
