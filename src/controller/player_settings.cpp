// Start-up reads of the player's own settings: the capo, the left-handed neck, the chord boxes,
// legato, the palm mute switch and finger bends. A stored value out of range falls back to its default, as the
// other settings do.
#include "core/settings_table.h"

namespace plectrum {

void StartScript::loadPlayerSettings() {
  for (const StoredSetting* setting : {&kCapoFretSetting, &kLeftHandedSetting, &kChordBoxesSetting,
                                       &kLegatoSetting, &kPalmMuteSwitchSetting,
                                       &kFingerBendsSetting}) {
    loadSetting(*this, *setting);
  }
  showCapo();
  applyHandedness();
}

}  // namespace plectrum
