// The per-string note arrays of the scene, by string number.
#include "platform/scene_handles.h"

namespace plectrum {

std::vector<SceneObject*>& SceneHandles::voicesOf(int stringId) {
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
