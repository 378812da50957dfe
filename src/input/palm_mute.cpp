// Shift as the palm on the strings, held or switched.
#include "input/palm_mute.h"

#include "core/start_script.h"

namespace plectrum {

void placePalm(StartScript& s) {
  const Input& input = *s.platform.input;
  bool switches = s.palmMuteSwitch == "yes";
  if (input.keyDown(Key::Shift)) s.palmMuted = switches ? !s.palmMuted : true;
  if (input.keyUp(Key::Shift) && !switches) s.palmMuted = false;
}

void StartScript::releasePalm() {
  palmMuted = false;
}

}  // namespace plectrum
