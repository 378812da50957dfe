// The options window's rows for the player's own settings, after all the others: the capo, the
// left-handed neck, the chord boxes, legato and the palm mute switch. Like every row they act in
// the pass of the click, store the setting at once and report it in mainMessage.
#include <string>

#include "core/capo.h"
#include "core/start_script.h"
#include "menus/option_rows.h"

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

// A "yes"/"no" setting switched by an "Off" and an "On" button, with a mark beside the one that
// applies.
struct SwitchRow {
  std::string StartScript::*field;
  const char* key;
  const char* caption;
  const char* offMessage;
  const char* onMessage;
  void (StartScript::*apply)();  // puts the new value to work; nullptr when it is only read
};

constexpr SwitchRow kLeftHandedRow{&StartScript::leftHanded, "leftHanded",
                                   "Left-Handed Neck",       "Right\nHanded",
                                   "Left\nHanded",           &StartScript::applyHandedness};

constexpr SwitchRow kChordBoxesRow{
    &StartScript::chordBoxes, "chordBoxes", "Chord Boxes", "Boxes\nOff", "Boxes\nOn", nullptr};

constexpr SwitchRow kLegatoRow{&StartScript::legato, "legato",     "Legato",
                               "Legato\nOff",        "Legato\nOn", nullptr};

constexpr SwitchRow kPalmMuteSwitchRow{&StartScript::palmMuteSwitch,
                                       "palmMuteSwitch",
                                       "Palm Mute Switch",
                                       "Hold\nShift",
                                       "Shift\nSwitches",
                                       &StartScript::releasePalm};

void setSwitch(StartScript& s, const SwitchRow& row, bool on) {
  s.*row.field = on ? "yes" : "no";
  s.platform.prefs->setString(row.key, s.*row.field);
  s.mainMessage = on ? row.onMessage : row.offMessage;
  if (row.apply != nullptr) (s.*row.apply)();
}

void switchRow(StartScript& s, const SwitchRow& row) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  optionMark(s, s.*row.field != "yes", 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("Off", s.emptyButton, 0.1f * w, 0.1f * h)) setSwitch(s, row, false);
  gui.flexibleSpace();
  optionCaption(s, row.caption, 0.25f * w, 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("On", s.emptyButton, 0.1f * w, 0.1f * h)) setSwitch(s, row, true);
  gui.flexibleSpace();
  optionMark(s, s.*row.field == "yes", 0.1f * h);
  gui.flexibleSpace();
  endOptionRow(s);
}

}  // namespace

void StartScript::drawPlayerOptionRows() {
  capoRow(*this);
  switchRow(*this, kLeftHandedRow);
  switchRow(*this, kChordBoxesRow);
  switchRow(*this, kLegatoRow);
  switchRow(*this, kPalmMuteSwitchRow);
}

}  // namespace plectrum
