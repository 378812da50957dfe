// The screen size as 32-bit floats: every rectangle of the menus is computed from these two on
// every pass, so a resized screen lays the menus out afresh.
#pragma once

#include "core/start_script.h"

namespace plectrum {

struct ScreenSize {
  float w;
  float h;
};

inline ScreenSize screenSizeOf(const StartScript& script) {
  return {static_cast<float>(script.screenWidth), static_cast<float>(script.screenHeight)};
}

}  // namespace plectrum
