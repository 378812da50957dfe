// A note struck with the palm on the strings, heard against the same note struck open: it dies
// away within a few tenths of a second, and its tone is darker (a lower spectral centroid).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"
#include "engine/palm_mute.h"

namespace plectrum::desktop {
namespace {

using listening::mono;
using listening::render;

// The amplitude-weighted mean frequency of a stretch, from a plain DFT under a Hann window.
double spectralCentroidHz(const std::vector<float>& x, size_t start, int length) {
  double weighted = 0.0, total = 0.0;
  for (int k = 1; k < length / 2; k += 2) {  // every other bin is enough for a mean
    std::complex<double> sum = 0.0;
    for (int n = 0; n < length; ++n) {
      double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * n / (length - 1));
      sum += hann * x[start + n] * std::polar(1.0, -2.0 * M_PI * k * n / length);
    }
    double magnitude = std::abs(sum);
    weighted += magnitude * k * engine::kSampleRate / length;
    total += magnitude;
  }
  return total > 0.0 ? weighted / total : 0.0;
}

// The time from the strike until the level (in 10 ms windows) falls 20 dB below its peak.
double secondsToFall20Db(const std::vector<float>& x) {
  const size_t window = engine::kSampleRate / 100;
  double peak = 0.0;
  size_t peakAt = 0;
  for (size_t i = 0; i + window <= x.size(); i += window) {
    double level = listening::rms(x, i, i + window);
    if (level > peak) {
      peak = level;
      peakAt = i;
    }
  }
  for (size_t i = peakAt; i + window <= x.size(); i += window) {
    if (listening::rms(x, i, i + window) < 0.1 * peak) return double(i) / engine::kSampleRate;
  }
  return double(x.size()) / engine::kSampleRate;
}

class PalmMute : public listening::SourceTest {};

TEST_P(PalmMute, DiesAwaySoonerAndSoundsDarker) {
  constexpr int kString = 3, kNote = 31;  // a G an octave and a half over the low E
  auto strike = [&](bool muted) {
    engine_ = listening::readyEngine(GetParam());
    AudioVoice& voice = *engine_->voice(kString, kNote);
    voice.setPalmMute(muted);
    voice.play();
    return mono(render(*engine_, 2 * engine::kSampleRate));
  };
  std::vector<float> open = strike(false), muted = strike(true);
  double openFall = secondsToFall20Db(open), mutedFall = secondsToFall20Db(muted);
  double openCentroid = spectralCentroidHz(open, 480, 4096);
  double mutedCentroid = spectralCentroidHz(muted, 480, 4096);
  std::printf("20 dB down: open %.2f s, muted %.2f s; centroid: open %.0f Hz, muted %.0f Hz\n",
              openFall, mutedFall, openCentroid, mutedCentroid);
  EXPECT_LT(mutedFall, 0.4);
  EXPECT_LT(mutedFall, 0.5 * openFall);
  EXPECT_LT(mutedCentroid, 0.8 * openCentroid);
  // The next strike without the palm rings open again.
  AudioVoice& voice = *engine_->voice(kString, kNote);
  voice.setPalmMute(false);
  voice.play();
  std::vector<float> again = mono(render(*engine_, 2 * engine::kSampleRate));
  EXPECT_NEAR(secondsToFall20Db(again), openFall, 0.05);
}

TEST(PalmMuteFigures, TheMixersConstantsFollowTheDampingAndTheCutoff) {
  EXPECT_NEAR(
      engine::kBlockFall,
      std::exp(-double(engine::kBlockFrames) / (engine::kPalmMuteSeconds * engine::kSampleRate)),
      1e-6);
  EXPECT_NEAR(engine::kSmoothing,
              1.0 - std::exp(-2.0 * M_PI * engine::kPalmMuteCutoffHz / engine::kSampleRate), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sources, PalmMute, testing::Bool(), listening::sourceName);

}  // namespace
}  // namespace plectrum::desktop
