// The "Off" / "On" row of a yes/no setting.
#include "menus/switch_row.h"

#include "menus/option_rows.h"

namespace plectrum {

namespace {

void setSwitch(StartScript& s, const SwitchRow& row, bool on) {
  // storeSetting is given no value, only the setting, so the field must hold the new text first.
  textField(s, *row.setting) = on ? "yes" : "no";
  storeSetting(s, *row.setting);
  s.mainMessage = on ? row.onMessage : row.offMessage;
  // Runs last, so the hook finds the new value in the field and may replace the message.
  if (row.apply != nullptr) row.apply(s);
}

bool shownOn(const StartScript& s, const SwitchRow& row) {
  // Without a hook, any text other than "yes" counts as off.
  return row.shownOn != nullptr ? row.shownOn(s) : textField(s, *row.setting) == "yes";
}

}  // namespace

void switchRow(StartScript& s, const SwitchRow& row) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (row.marks) {
    optionMark(s, !shownOn(s, row), 0.1f * h);
    gui.flexibleSpace();
  }
  if (gui.layoutButton("Off", s.emptyButton, 0.1f * w, 0.1f * h)) setSwitch(s, row, false);
  gui.flexibleSpace();
  optionCaption(s, row.caption, row.captionWidth * w, 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("On", s.emptyButton, 0.1f * w, 0.1f * h)) setSwitch(s, row, true);
  gui.flexibleSpace();
  if (row.marks) {
    // Evaluated after both buttons, so a click in this pass can already count here, while the Off
    // mark used the state before it.
    optionMark(s, shownOn(s, row), 0.1f * h);
    gui.flexibleSpace();
  }
  endOptionRow(s);
}

}  // namespace plectrum
