// The "Off" / "On" row of a setting of our own.
#include "menus/switch_row.h"

#include "menus/option_rows.h"

namespace plectrum {

namespace {

void setSwitch(StartScript& s, const SwitchRow& row, bool on) {
  s.*row.field = on ? "yes" : "no";
  s.platform.prefs->setString(row.key, s.*row.field);
  s.mainMessage = on ? row.onMessage : row.offMessage;
  if (row.apply != nullptr) (s.*row.apply)();
}

}  // namespace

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

}  // namespace plectrum
