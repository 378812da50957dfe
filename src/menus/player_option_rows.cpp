// The options window's rows for the player's own settings, after all the others: the capo, the
// left-handed neck, the chord boxes, legato, the palm mute switch and finger bends. Like every row
// they act in the pass of the click, store the setting at once and report it in mainMessage.
#include <string>

#include "core/capo.h"
#include "core/start_script.h"
#include "menus/option_rows.h"
#include "menus/switch_row.h"

namespace plectrum {

namespace {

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

constexpr SwitchRow kLeftHandedRow{&kLeftHandedSetting, "Left-Handed Neck", "Right\nHanded",
                                   "Left\nHanded", [](StartScript& s) { s.applyHandedness(); }};

constexpr SwitchRow kChordBoxesRow{&kChordBoxesSetting, "Chord Boxes", "Boxes\nOff", "Boxes\nOn",
                                   nullptr};

constexpr SwitchRow kLegatoRow{&kLegatoSetting, "Legato", "Legato\nOff", "Legato\nOn", nullptr};

constexpr SwitchRow kPalmMuteSwitchRow{&kPalmMuteSwitchSetting, "Palm Mute Switch", "Hold\nShift",
                                       "Shift\nSwitches", [](StartScript& s) { s.releasePalm(); }};

constexpr SwitchRow kFingerBendsRow{&kFingerBendsSetting, "Finger Bends", "Bends\nOff", "Bends\nOn",
                                    nullptr};

}  // namespace

void StartScript::drawPlayerOptionRows() {
  capoRow(*this);
  switchRow(*this, kLeftHandedRow);
  switchRow(*this, kChordBoxesRow);
  switchRow(*this, kLegatoRow);
  switchRow(*this, kPalmMuteSwitchRow);
  switchRow(*this, kFingerBendsRow);
}

}  // namespace plectrum
