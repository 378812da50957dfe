// The correction loop: each try bends the next render against the error measured on the last.
#include "engine/tuning_correction.h"

#include <cmath>

#include "engine/audio_format.h"
#include "engine/pitch_measure.h"

namespace plectrum::engine {
namespace {

constexpr int kTries = 3;

}  // namespace

TunedNote renderInTune(NoteRenderer& renderer, int noteId) {
  const double hz = frequencyOfNote(noteId);
  auto render = [&](double cents) {
    return renderer.render(midiNoteOf(noteId), cents, kRenderVelocity, kNoteFrames);
  };
  TunedNote best{render(0.0), NAN, 0.0};
  best.errorCents = pitchErrorCents(best.frames, hz);
  double bend = 0.0;
  double lastError = best.errorCents;
  for (int attempt = 1; attempt < kTries; ++attempt) {
    // A note with no steady tone cannot be measured, so it is left as rendered.
    if (std::isnan(lastError) || std::fabs(best.errorCents) <= kInTuneCents) break;
    bend -= lastError;
    std::vector<float> frames = render(bend);
    lastError = pitchErrorCents(frames, hz);
    if (std::isnan(lastError)) break;
    if (std::fabs(lastError) < std::fabs(best.errorCents))
      best = {std::move(frames), lastError, bend};
  }
  return best;
}

}  // namespace plectrum::engine
