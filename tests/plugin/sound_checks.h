// What a host heard, and the measurements the plugin tests make on it: the channels summed to mono,
// the first frame that sounds, the level over a stretch, the pitch of a note, and how alike two
// renders are.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/audio_format.h"
#include "engine/pitch_measure.h"

namespace plectrum::plugin_test {

// What a host heard: one vector per channel.
struct Stereo {
  std::vector<float> left, right;
};

inline std::vector<float> monoOf(const std::vector<float>& left, const std::vector<float>& right) {
  std::vector<float> mono(left.size());
  for (size_t i = 0; i < left.size(); ++i) mono[i] = 0.5f * (left[i] + right[i]);
  return mono;
}

// The first frame above a whisper, or -1 for silence.
inline int64_t firstSoundingFrame(const std::vector<float>& sound, float threshold = 1e-5f) {
  for (size_t i = 0; i < sound.size(); ++i)
    if (std::fabs(sound[i]) > threshold) return static_cast<int64_t>(i);
  return -1;
}

inline double rms(const std::vector<float>& sound, size_t from, size_t count) {
  double sum = 0;
  const size_t end = std::min(sound.size(), from + count);
  for (size_t i = from; i < end; ++i) sum += double{sound[i]} * sound[i];
  return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
}

inline double peak(const std::vector<float>& sound) {
  double most = 0;
  for (float v : sound) most = std::max(most, double{std::fabs(v)});
  return most;
}

// Cents off the MIDI note's pitch, measured on the stretch from `from` on, of a sound at
// `sampleRate` (the measure counts periods in frames of the engine's rate).
inline double centsOff(const std::vector<float>& sound, size_t from, int midiNote,
                       double sampleRate = engine::kSampleRate) {
  std::vector<float> note(sound.begin() + static_cast<std::ptrdiff_t>(from), sound.end());
  return engine::pitchErrorCents(
      note, engine::frequencyOfMidiNote(midiNote) * engine::kSampleRate / sampleRate);
}

// Pearson's correlation over the common length.
inline double correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const size_t n = std::min(a.size(), b.size());
  double meanA = 0, meanB = 0;
  for (size_t i = 0; i < n; ++i) {
    meanA += a[i];
    meanB += b[i];
  }
  meanA /= static_cast<double>(n);
  meanB /= static_cast<double>(n);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += (a[i] - meanA) * (b[i] - meanB);
    aa += (a[i] - meanA) * (a[i] - meanA);
    bb += (b[i] - meanB) * (b[i] - meanB);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace plectrum::plugin_test
