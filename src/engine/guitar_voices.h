// The guitars the sample bank can render: each names its General MIDI program in a SoundFont
// and the voice of the built-in synthesiser that stands in for it without one.
#pragma once

#include "platform/sound_options.h"

namespace plectrum::engine {

enum class PluckVoice { kSteel, kNylon };

struct GuitarVoiceRecipe {
  int midiProgram;  // 0-based, as FluidSynth counts
  PluckVoice pluckVoice;
};

// Indexed by GuitarChoice.
inline constexpr GuitarVoiceRecipe kGuitarVoiceRecipes[kGuitarChoiceCount] = {
    {25, PluckVoice::kSteel},  // Acoustic Guitar (steel)
    {24, PluckVoice::kNylon},  // Acoustic Guitar (nylon)
    {26, PluckVoice::kNylon},  // Electric Guitar (jazz): round and soft, as the nylon voice
    {27, PluckVoice::kSteel},  // Electric Guitar (clean)
    {29, PluckVoice::kSteel},  // Overdriven Guitar
};

inline const GuitarVoiceRecipe& recipeOf(GuitarChoice choice) {
  return kGuitarVoiceRecipes[static_cast<int>(choice)];
}

}  // namespace plectrum::engine
