// An options row that switches a "yes"/"no" setting of our own with an "Off" and an "On"
// button, a mark beside the one that applies; the click stores the setting at once and reports
// it in mainMessage.
#pragma once

#include "core/start_script.h"

namespace plectrum {

struct SwitchRow {
  std::string StartScript::*field;
  const char* key;
  const char* caption;
  const char* offMessage;
  const char* onMessage;
  void (StartScript::*apply)();  // puts the new value to work; nullptr when it is only read
};

void switchRow(StartScript& s, const SwitchRow& row);

}  // namespace plectrum
