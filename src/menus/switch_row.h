// An options row that switches a "yes"/"no" setting with an "Off" and an "On" button, most with a
// mark beside the one that applies; the click stores the setting at once and reports it in
// mainMessage.
#pragma once

#include "core/settings_table.h"

namespace plectrum {

struct SwitchRow {
  const StoredSetting* setting;  // a "yes"/"no" setting of the table
  const char* caption;
  const char* offMessage;
  const char* onMessage;
  void (*apply)(StartScript&);  // puts the new value to work; nullptr when it is only read
  float captionWidth = 0.25f;   // x W
  bool marks = true;
  // Whether the On mark applies; nullptr: whenever the setting is "yes".
  bool (*shownOn)(const StartScript&) = nullptr;
};

void switchRow(StartScript& s, const SwitchRow& row);

}  // namespace plectrum
