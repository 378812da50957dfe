// The built-in plucked-string synthesiser, used when no SoundFont can be loaded. Worker threads
// only (the sample bank's renderers).
#pragma once

#include <memory>

#include "engine/guitar_voices.h"
#include "engine/note_renderer.h"

namespace plectrum::engine {

// Karplus-Strong string with a tuned fractional delay, a pick-shaped excitation and a small
// guitar-body resonance, in the steel or the nylon voice. Deterministic: the same note always
// renders the same samples.
std::unique_ptr<NoteRenderer> makePluckSynth(PluckVoice voice);

}  // namespace plectrum::engine
