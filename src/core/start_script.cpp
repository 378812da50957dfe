// Construction of the controller and access to the per-string voice arrays.
#include "core/start_script.h"

namespace plectrum {

StartScript::StartScript(Platform platform) : platform(platform) {}

std::vector<SceneObject*>& StartScript::voicesOf(int stringId) {
  switch (stringId) {
    case 1:
      return string1;
    case 2:
      return string2;
    case 3:
      return string3;
    case 4:
      return string4;
    case 5:
      return string5;
    default:
      return string6;
  }
}

}  // namespace plectrum
