// The LV2 plugin's ports, numbered as the bundle's description (plectrum.ttl.in) numbers them:
// events in, two audio outputs, then the controls in the order of instrument_controls.h.
#pragma once

#include <cstdint>

#include "plugin/instrument_controls.h"

namespace plectrum::plugin {

enum Lv2Port : uint32_t { kEventsIn, kLeftOut, kRightOut, kFirstControlPort };
inline constexpr uint32_t kLv2PortCount = kFirstControlPort + kControlCount;

}  // namespace plectrum::plugin
