// Listening helpers for the audio tests: a fixture per sample source, offline renders of the
// engine and measurements of pitch, level and smoothness on them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/audio/audio_engine.h"
#include "engine/fluid_renderer.h"

namespace plectrum::desktop::listening {

inline bool defaultSoundFontPresent() {
  return std::filesystem::exists(engine::kDefaultSoundFont);
}

// An engine with all its samples rendered; with no device unless asked.
inline std::unique_ptr<AudioEngine> readyEngine(bool useSoundFont, bool useDevice = false) {
  auto engine = std::make_unique<AudioEngine>(
      AudioOptions{.useSoundFont = useSoundFont, .useDevice = useDevice});
  engine->startSampleRendering();
  engine->waitForSamples();
  return engine;
}

// A test run once per sample source: the parameter is true for the SoundFont (skipped where none
// is installed), false for the built-in synthesiser. engine_ has all its samples.
class SourceTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam() && !defaultSoundFontPresent())
      GTEST_SKIP() << "no General MIDI SoundFont at " << engine::kDefaultSoundFont
                   << " (install fluid-soundfont-gm)";
    engine_ = readyEngine(GetParam());
  }

  std::unique_ptr<AudioEngine> engine_;
};

// Names a SourceTest's instances for their source.
inline std::string sourceName(const testing::TestParamInfo<bool>& info) {
  return info.param ? "SoundFont" : "BuiltIn";
}

// Mixes `frames` frames and returns them interleaved.
inline std::vector<float> render(AudioEngine& engine, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * engine::kChannels);
  engine.mixOffline(out.data(), frames);
  return out;
}

// Sum of the two channels.
inline std::vector<float> mono(const std::vector<float>& stereo) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i] + stereo[2 * i + 1];
  return out;
}

inline float peak(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
  float result = 0.0f;
  for (size_t i = from; i < std::min(to, x.size()); ++i) result = std::max(result, std::fabs(x[i]));
  return result;
}

inline double rms(const std::vector<float>& x, size_t from, size_t to) {
  double sum = 0.0;
  to = std::min(to, x.size());
  for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Normalised cross-correlation of x[start, start + window) with itself `lag` frames later:
// 1 for a repeating waveform, whatever its decay.
inline double correlation(const std::vector<float>& x, size_t start, int window, int lag) {
  double both = 0.0, first = 0.0, second = 0.0;
  for (int j = 0; j < window; ++j) {
    double a = x[start + j], b = x[start + j + lag];
    both += a * b;
    first += a * a;
    second += b * b;
  }
  return first > 0.0 && second > 0.0 ? both / std::sqrt(first * second) : 0.0;
}

// Fundamental frequency of the sound from `start` on, by autocorrelation: the shortest lag whose
// correlation peak comes within 5% of the best one, refined by parabolic interpolation. Lags are
// searched from 2500 Hz down to 0.4 times `expectedHz`, so a note an octave off either way shows
// as such (a plucked string's weak fundamental does not fool it into the octave above).
inline double fundamentalHz(const std::vector<float>& x, size_t start, double expectedHz) {
  int minLag = engine::kSampleRate / 2500;
  int maxLag = static_cast<int>(engine::kSampleRate / (0.4 * expectedHz));
  int window = std::max(4096, 2 * maxLag);
  if (start + window + maxLag + 2 > x.size()) return 0.0;
  std::vector<double> r(maxLag + 2, 0.0);
  double best = 0.0;
  for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
    r[lag] = correlation(x, start, window, lag);
    if (lag >= minLag && lag <= maxLag) best = std::max(best, r[lag]);
  }
  for (int lag = minLag; lag <= maxLag; ++lag) {
    bool localPeak = r[lag] >= r[lag - 1] && r[lag] > r[lag + 1];
    if (!localPeak || r[lag] < 0.95 * best) continue;
    double a = r[lag - 1], b = r[lag], c = r[lag + 1];
    double denominator = a - 2.0 * b + c;
    double offset = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
    return engine::kSampleRate / (lag + offset);
  }
  return 0.0;
}

}  // namespace plectrum::desktop::listening
