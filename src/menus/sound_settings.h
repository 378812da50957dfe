// The guitar choice as the options window and the status badge name it.
#pragma once

#include "platform/sound_options.h"

namespace plectrum {

// Indexed by GuitarChoice: the row's caption, and the word under "Guitar" in the status badge,
// short enough for its width.
inline constexpr const char* kGuitarNames[kGuitarChoiceCount] = {
    "Steel-string", "Nylon-string", "Jazz Electric", "Clean Electric", "Overdriven"};
inline constexpr const char* kGuitarShortNames[kGuitarChoiceCount] = {"Steel", "Nylon", "Jazz",
                                                                      "Clean", "Drive"};

}  // namespace plectrum
