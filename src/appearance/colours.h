// The chord buttons' colours and the menus' text colour: which palette entry a chord slot names,
// and how many text colours there are to choose from.
#pragma once

#include <optional>

#include "core/start_script.h"

namespace plectrum {

inline constexpr int kFontColourCount = 8;  // the text colours, numbered by fontCollorId

// The palette index that colour slot k names, if it names one.
std::optional<int> slotColour(const StartScript& s, int slot);

}  // namespace plectrum
