// The shown state, read from the controller and the house ads.
#include "desktop/program/shown_state.h"

#include "controller/controller.h"
#include "desktop/ads/house_ads.h"

namespace plectrum::desktop {

ShownState shownState(const Controller& controller, const HouseAdSdk& ads) {
  const ShownPlay& shown = controller.shown();
  return {shown.mainMode, shown.mainMessage, controller.confirmationMarkPending(),
          ads.shownCard().has_value()};
}

}  // namespace plectrum::desktop
