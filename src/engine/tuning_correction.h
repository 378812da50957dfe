// Renders a note in tune: measures the pitch of the recording and renders it again bent by the
// error, until it lies within a fraction of a cent or the tries run out; keeps the best take.
// Worker threads only (the sample bank's renderers): it allocates.
#pragma once

#include <vector>

#include "engine/note_renderer.h"

namespace plectrum::engine {

// Close enough to stop trying; FluidSynth itself tunes in whole cents.
inline constexpr double kInTuneCents = 0.6;

struct TunedNote {
  std::vector<float> frames;
  double errorCents;  // as measured on `frames`; NaN when the note holds no steady tone
  double bendCents;   // what the renderer was asked to bend `frames` by
};

TunedNote renderInTune(NoteRenderer& renderer, int noteId);

}  // namespace plectrum::engine
