// Velocity layers heard through the mixer: a strike plays the nearest layer rendered (and the
// nearest one there is while the others render), a harder strike sounds brighter at the loudness
// its velocity always had, and a layer rings on in the default layer's frames, frame for frame,
// at any pitch.
#include "engine/velocity_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"
#include "engine/layer_sample.h"
#include "engine/note_velocity.h"
#include "engine/pitch_rate.h"
#include "engine/sample_bank.h"
#include "support/fourier.h"

namespace plectrum::desktop {
namespace {

using engine::kDefaultLayer;
using engine::kSampleRate;

TEST(VelocityLayers, AStrikePlaysTheNearestLayerThereIs) {
  constexpr uint32_t kDefaultOnly = 1u << kDefaultLayer;
  constexpr uint32_t kLoudToo = kDefaultOnly | 1u << 3;
  struct Case {
    int velocity;
    uint32_t ready;
    int layer;
  } cases[] = {
      {1, engine::kAllLayers, 0},
      {30, engine::kAllLayers, 0},
      {48, engine::kAllLayers, 0},
      {49, engine::kAllLayers, 1},
      {82, engine::kAllLayers, 1},
      {83, engine::kAllLayers, kDefaultLayer},
      {kDefaultVelocity, engine::kAllLayers, kDefaultLayer},  // a click or a key
      {113, engine::kAllLayers, kDefaultLayer},
      {114, engine::kAllLayers, 3},
      {127, engine::kAllLayers, 3},
      // While the others render: the nearest of those there.
      {1, kDefaultOnly, kDefaultLayer},
      {127, kDefaultOnly, kDefaultLayer},
      {30, kLoudToo, kDefaultLayer},
      {127, kLoudToo, 3},
      {30, 0, kDefaultLayer},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::nearestLayer(c.velocity, c.ready), c.layer)
        << "velocity " << c.velocity << ", layers " << c.ready;
  }
}

// While the layers render, a soft strike is never silent and moves only towards its own layer:
// the default one first, its own once it is rendered, and nothing else between.
TEST(VelocityLayers, WhileTheLayersRenderASoftStrikePlaysTheNearestOneRendered) {
  engine::SampleBank bank;
  bank.startRendering({.useSoundFont = false});
  bank.waitUntilReady();
  constexpr int kNote = 30;
  std::vector<const engine::NoteSample*> seen;
  for (bool done = false; !done;) {
    done = bank.layersHeard() == engine::kLayerCount;
    const engine::NoteSample* sample = bank.sample(kNote, 30);
    ASSERT_NE(sample, nullptr);
    if (seen.empty() || seen.back() != sample) seen.push_back(sample);
  }
  bank.waitUntilLayered();
  const engine::NoteSample* own = bank.sample(kNote, engine::kLayerVelocities[0]);
  const engine::NoteSample* middle = bank.sample(kNote, engine::kLayerVelocities[1]);
  const engine::NoteSample* standard = bank.sample(kNote, kDefaultVelocity);
  EXPECT_EQ(seen.front(), standard) << "first the default layer";
  EXPECT_EQ(seen.back(), own) << "at last its own layer";
  std::vector<const engine::NoteSample*> order{standard, middle, own};
  auto at = order.begin();
  for (const engine::NoteSample* sample : seen) {
    at = std::find(at, order.end(), sample);
    ASSERT_NE(at, order.end()) << "a layer out of order, or one that is no layer of the note";
  }
}

// The amplitude-weighted mean frequency of x[0, length).
double centroidHz(const std::vector<float>& x, size_t length) {
  return spectrum::spectralCentroid(x, 0, length, kSampleRate);
}

class VelocityLayersTest : public listening::SourceTest {
 protected:
  void SetUp() override {
    SourceTest::SetUp();
    if (engine_) engine_->waitForSampleLayers();
  }

  // `frames` frames of one note at full volume, struck at `velocity` and bent at once.
  std::vector<float> strike(int noteId, int velocity, int frames, float bend = 0.0f) {
    AudioVoice* voice = engine_->voice(3, noteId);
    voice->setVolume(1.0f);
    voice->setVelocity(velocity);
    voice->play();
    voice->setPitchBend(bend);
    std::vector<float> sound = listening::mono(listening::render(*engine_, frames));
    voice->stop();
    listening::render(*engine_, engine::kBlockFrames);
    return sound;
  }
};

TEST_P(VelocityLayersTest, HarderStrikesSoundBrighterAtTheirVelocitysLoudness) {
  constexpr int kNotes[] = {16, 28, 40, 52};  // the E of every octave from the low string up
  constexpr int kVelocities[] = {30, 64, 96, 127};
  constexpr size_t kHalfSecond = kSampleRate / 2;
  // The built-in synthesiser has two voices; the SoundFont a guitar of each kind.
  const int guitars = GetParam() ? kGuitarChoiceCount : 2;
  for (int guitar = 0; guitar < guitars; ++guitar) {
    engine_->chooseGuitar(static_cast<GuitarChoice>(guitar));
    engine_->waitForGuitar(static_cast<GuitarChoice>(guitar));
    engine_->waitForSampleLayers();
    for (int note : kNotes) {
      double reference =
          listening::rms(strike(note, kDefaultVelocity, kHalfSecond), 0, kHalfSecond);
      std::vector<double> centroids;
      std::printf("guitar %d, note id %2d:", guitar, note);
      for (int velocity : kVelocities) {
        std::vector<float> sound = strike(note, velocity, kHalfSecond);
        double db = 20 * std::log10(listening::rms(sound, 0, kHalfSecond) / reference /
                                    engine::velocityGain(velocity));
        centroids.push_back(centroidHz(sound, kHalfSecond));
        std::printf("  %3d: %6.0f Hz %+5.2f dB", velocity, centroids.back(), db);
        EXPECT_NEAR(db, 0.0, 1.0) << "guitar " << guitar << ", note id " << note << " at velocity "
                                  << velocity << ": its layer is not as loud as the default one";
      }
      std::printf("\n");
      // Where the SoundFont brightens no more (steel from 100 up), the two sound alike.
      for (size_t i = 1; i < centroids.size(); ++i)
        EXPECT_GE(centroids[i], 0.95 * centroids[i - 1])
            << "guitar " << guitar << ", note id " << note << ": velocity " << kVelocities[i]
            << " sounds darker than " << kVelocities[i - 1];
      EXPECT_GE(centroids.back(), 1.15 * centroids.front())
          << "guitar " << guitar << ", note id " << note << ": 127 is not 15 % brighter than 30";
    }
  }
}

TEST_P(VelocityLayersTest, ALayerRingsOnInTheDefaultLayersFramesAtAnyPitch) {
  constexpr int kNote = 28;
  const double handOver = static_cast<double>(engine::layerHandOverFrame());
  for (float bend : {0.0f, 12.0f}) {
    // Past the hand-over the layer reads the default one's frames, at the velocity's gain.
    const int from = static_cast<int>(handOver / engine::rateOfSemitones(bend)) + 2;
    const int frames = from + kSampleRate / 4;
    std::vector<float> soft = strike(kNote, 30, frames, bend);
    std::vector<float> standard = strike(kNote, kDefaultVelocity, frames, bend);
    const float gain = engine::velocityGain(30) / engine::velocityGain(kDefaultVelocity);
    const float tolerance = 1e-3f * listening::peak(soft);
    int worst = from;
    float worstError = 0.0f;
    for (int i = from; i < frames; ++i) {
      float error = std::fabs(soft[i] - gain * standard[i]);
      if (error > worstError) worstError = error, worst = i;
    }
    EXPECT_LE(worstError, tolerance)
        << "bent " << bend << " semitones: frame " << worst << " is not the default layer's";
  }
}

// Where a soft layer hands over to the default one's frames its tone has become theirs: no
// sudden brightening a second into a soft note.
TEST_P(VelocityLayersTest, ASoftLayersToneMeetsTheDefaultOnesWithoutAStep) {
  const int handOver = static_cast<int>(engine::layerHandOverFrame());
  const int span = kSampleRate / 8;
  for (int note : {16, 28, 40}) {
    std::vector<float> sound = strike(note, 30, handOver + span);
    double before = centroidHz({sound.end() - 2 * span, sound.end() - span}, span);
    double after = centroidHz({sound.end() - span, sound.end()}, span);
    std::printf("note id %d: %.0f Hz before the hand-over, %.0f Hz after\n", note, before, after);
    EXPECT_NEAR(after / before, 1.0, 0.1) << "note id " << note;
  }
}

// Nor a dip and a swell in its loudness there, which an ear (or an onset detector) hears as a
// second attack: in 20 ms windows from half a second on, a soft note's level rises no more from
// one window to the next than the default layer's own does as it rings.
TEST_P(VelocityLayersTest, ASoftLayersLevelMeetsTheDefaultOnesWithoutASwell) {
  const int window = kSampleRate / 50;
  const int from = kSampleRate / 2;
  const int to = static_cast<int>(engine::layerHandOverFrame()) + kSampleRate / 10;
  auto steepestRise = [&](const std::vector<float>& sound) {
    double previous = NAN, steepest = 0.0;
    for (int at = from; at + window <= to; at += window) {
      double level = 20 * std::log10(listening::rms(sound, at, at + window));
      if (!std::isnan(previous)) steepest = std::max(steepest, level - previous);
      previous = level;
    }
    return steepest;
  };
  for (int note : {16, 28, 40, 52, 64}) {
    double standard = steepestRise(strike(note, kDefaultVelocity, to));
    for (int velocity : {30, 64}) {
      double soft = steepestRise(strike(note, velocity, to));
      std::printf("note id %d: rises %.2f dB in 20 ms at %d, %.2f dB at the default velocity\n",
                  note, soft, velocity, standard);
      EXPECT_LE(soft, standard + 1.0) << "note id " << note << " at velocity " << velocity;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, VelocityLayersTest, testing::Values(true, false),
                         listening::sourceName);

}  // namespace
}  // namespace plectrum::desktop
