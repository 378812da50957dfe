// The guitar choice as the options window names and stores it.
#pragma once

#include "platform/sound_options.h"

namespace plectrum {

inline constexpr const char* kGuitarKey = "plectrumGuitar";

// Indexed by GuitarChoice.
inline constexpr const char* kGuitarNames[kGuitarChoiceCount] = {
    "Steel-string", "Nylon-string", "Jazz Electric", "Clean Electric", "Overdriven"};

}  // namespace plectrum
