// The shown state, read from the controller and the house ads.
#include "desktop/program/shown_state.h"

#include "core/start_script.h"
#include "desktop/ads/house_ads.h"

namespace plectrum::desktop {

ShownState shownState(const StartScript& script, const HouseAdSdk& ads) {
  return {script.mainMode, script.mainMessage, script.showMessageId > 0,
          ads.shownCard().has_value()};
}

}  // namespace plectrum::desktop
