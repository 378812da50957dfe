// Conventions that every screen shares: the ad step, the exit rule and the group caption.
#include "core/start_script.h"
#include "platform/screen_modes.h"

namespace plectrum {

void StartScript::goTo(const std::string& mode) {
  mainMode = mode;
  ShowAdMob();
}

void StartScript::exitRule() {
  oldMainMode = mainMode;
  mainMode = kModeExit;
}

std::string StartScript::groupCaption() const {
  return "Group: " + std::to_string(groupId + 1) + ". " + groupName;
}

}  // namespace plectrum
