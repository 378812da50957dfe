// Renders guitar notes offline from a General MIDI SoundFont with FluidSynth (no audio driver).
// Worker threads only (the sample bank's renderers): it loads files and allocates.
#pragma once

#include <memory>
#include <string>

#include "engine/note_renderer.h"

namespace plectrum::engine {

// Debian's default General MIDI SoundFont (FluidR3 with fluid-soundfont-gm).
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// Loads the SoundFont into a synth of its own and selects a General MIDI program (0-based; 25 is
// the steel-string guitar). Returns nullptr and sets `error` when the file cannot be loaded as a
// SoundFont or has no such program.
std::unique_ptr<NoteRenderer> makeFluidRenderer(const std::string& soundFontPath, int midiProgram,
                                                std::string& error);

}  // namespace plectrum::engine
