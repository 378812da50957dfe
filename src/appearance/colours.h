// The chord buttons' colours and the menus' text colour: which palette entry a chord slot names.
#pragma once

#include <optional>

#include "core/start_script.h"

namespace plectrum {

// The palette index that colour slot k names, if it names one.
std::optional<int> slotColour(const StartScript& s, int slot);

}  // namespace plectrum
