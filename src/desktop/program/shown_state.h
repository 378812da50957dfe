// What a frame shows that can change while the frame itself is built, with no event to wake the
// loop afterwards: a click that the menus handle inside their pass changes the mode or the
// message and can bring up a house ad, and the confirmation mark runs out in a pass. A frame
// that ends with any of these other than it began owes the next frame, which shows the change.
#pragma once

#include <string>

namespace plectrum {
class Controller;
}

namespace plectrum::desktop {

class HouseAdSdk;

struct ShownState {
  std::string mode;
  std::string message;
  bool confirmationMark = false;
  bool adCard = false;

  bool operator==(const ShownState&) const = default;
};

ShownState shownState(const Controller& controller, const HouseAdSdk& ads);

}  // namespace plectrum::desktop
