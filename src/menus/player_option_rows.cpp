// The options window's rows for the player's own settings, after all the others: the capo. Like
// every row they act in the pass of the click, store the setting at once and report it in
// mainMessage.
#include <string>

#include "core/start_script.h"
#include "fretboard/capo.h"
#include "menus/option_rows.h"

namespace plectrum {

namespace {

constexpr int kIconNoteDown = 8;
constexpr int kIconNoteUp = 9;

std::string capoName(int fret) {
  return fret == 0 ? "None" : "Fret " + std::to_string(fret);
}

void stepCapo(StartScript& s, int step) {
  int fret = s.capoFret + step;
  if (fret < 0 || fret > kHighestCapoFret) {
    s.mainMessage = "No!";
    return;
  }
  s.placeCapo(fret);
  s.mainMessage = "Capo\n" + capoName(fret);
}

void capoRow(StartScript& s) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (optionIconButton(s, kIconNoteDown)) stepCapo(s, -1);
  optionCaption(s, "Capo = " + capoName(s.capoFret), 0.25f * w, 0.1f * h);
  if (optionIconButton(s, kIconNoteUp)) stepCapo(s, +1);
  gui.flexibleSpace();
  endOptionRow(s);
}

}  // namespace

void StartScript::drawPlayerOptionRows() {
  capoRow(*this);
}

}  // namespace plectrum
