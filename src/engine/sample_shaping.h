// Prepares a raw note recording for the mixer: no silence before the first sound, a common
// loudness, head room, and a tail that ends in silence. Worker threads only (the sample bank's
// renderers).
#pragma once

#include <cstddef>
#include <vector>

namespace plectrum::engine {

// A synthesiser's note begins with a few milliseconds of silence and, low on the neck, a slow
// swell, which would only add to the time from a press to its sound and leave a dip where a
// ringing note is struck again. The sample starts where the attack has built up to kSoundFrom
// of the recording's peak (-20 dB), keeping what comes before from where the recording leaves
// silence (kSilenceBelow, -60 dB), but no more than kLeadInFrames (0.25 ms), faded in from
// zero: every note's rise from -60 to -20 dB is slower than that, so more would only be delay.
inline constexpr float kSoundFrom = 0.1f;
inline constexpr float kSilenceBelow = 1e-3f;
inline constexpr size_t kLeadInFrames = 12;

// RMS of every sample's onset (the first kOnsetSeconds) after shaping, so that notes across the
// neck sound equally loud.
inline constexpr float kTargetOnsetRms = 0.08f;
inline constexpr double kOnsetSeconds = 0.15;
// No single sample peaks above this, so one note at full volume stays below the limiter's knee.
inline constexpr float kPeakCeiling = 0.6f;
// The last part of the recording fades out, so a note that rings to the end does not click.
inline constexpr double kFadeOutSeconds = 0.4;

// Where shaping cut one recording: the first frame kept, and how many frames faded in. A later
// render of the same note at another velocity is cut at the same frame, so the two stay in step
// frame by frame.
struct SampleShape {
  size_t keptFrom = 0;
  size_t fadeIn = 0;
};

SampleShape shapeSample(std::vector<float>& frames);

// Cuts a recording where `shape` cut the one it was shaped from, with the same fade-in; no gain.
void trimLike(std::vector<float>& frames, const SampleShape& shape);

}  // namespace plectrum::engine
