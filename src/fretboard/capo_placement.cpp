// Moving the capo: the setting, its bar on the neck and the notes the strip rings with.
#include "core/capo.h"

#include "core/settings_table.h"

namespace plectrum {

void StartScript::placeCapo(int fret) {
  capoFret = fret;
  storeSetting(*this, kCapoFretSetting);
  showCapo();
  // The strip's strings ring open at the new capo, as they do when two-hands play begins.
  for (int k = 1; k <= 6; ++k) specialId[k] = soundingOpenNote(*this, k);
}

void StartScript::showCapo() {
  for (int k = 1; k < static_cast<int>(capoBars.size()); ++k) capoBars[k]->setActive(k == capoFret);
}

}  // namespace plectrum
