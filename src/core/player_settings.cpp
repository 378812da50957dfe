// Start-up reads of the player's own settings: the capo, the left-handed neck, the chord boxes
// legato and the palm mute switch. A stored value out of range falls back to its default, as the other settings do.
#include "core/capo.h"
#include "core/start_script.h"
#include "core/stored_value_guards.h"

namespace plectrum {

void StartScript::loadPlayerSettings() {
  PreferenceStore& prefs = *platform.prefs;
  capoFret = indexOrDefault(prefs.getInt("capoFret", 0), kHighestCapoFret + 1, 0);
  leftHanded = yesNoOrDefault(prefs.getString("leftHanded", "no"), "no");
  chordBoxes = yesNoOrDefault(prefs.getString("chordBoxes", "yes"), "yes");
  legato = yesNoOrDefault(prefs.getString("legato", "no"), "no");
  palmMuteSwitch = yesNoOrDefault(prefs.getString("palmMuteSwitch", "no"), "no");
  showCapo();
  applyHandedness();
}

}  // namespace plectrum
