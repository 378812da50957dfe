// A source of raw note recordings for the sample bank: FluidSynth or the built-in synthesiser.
// One renderer is used by one thread at a time; the bank gives each worker thread its own.
// Rendering allocates: never on the audio thread.
#pragma once

#include <vector>

#include "engine/audio_format.h"

namespace plectrum::engine {

// Length of every rendered note: long enough for a plucked string to decay by itself.
inline constexpr double kNoteSeconds = 3.0;
inline constexpr int kNoteFrames = static_cast<int>(kNoteSeconds * kSampleRate);
// The velocity the samples that a click or a key plays are struck at.
inline constexpr int kRenderVelocity = 100;

class NoteRenderer {
 public:
  virtual ~NoteRenderer() = default;
  // A mono recording of one plucked note at the mixer's rate, `frames` long, sounding `cents`
  // away from the note's pitch (the tuning correction's fine adjustment), struck at MIDI
  // `velocity` (1..127).
  virtual std::vector<float> render(int midiNote, double cents, int velocity, int frames) = 0;
};

}  // namespace plectrum::engine
