// A note driven through AudioVoice as the controller's fixed step drives it (start at 0.9,
// +0.1 per 20 ms step, hold, release by 0.02 per step and stop at 0): it sounds its pitch,
// its level follows the envelope without clicks, and it falls silent when the release ends.
#include <gtest/gtest.h>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"

namespace plectrum::desktop {
namespace {

constexpr int kStepFrames = engine::kSampleRate / 50;  // one fixed step at 50 Hz
constexpr int kHoldSteps = 20;
constexpr int kNote = 16;  // E1, the open low E
constexpr int kString = 1;

// The attack and release of one voice, step by step, in 32-bit floats like the controller.
struct Envelope {
  float startVolume = 0.9f, attackStep = 0.1f, releaseStep = 0.02f;
  bool attacking = false, releasing = false;

  void start(AudioVoice& voice) {
    voice.setVolume(startVolume);
    voice.play();
    attacking = true;
    releasing = false;
  }
  void tick(AudioVoice& voice) {
    if (attacking) {
      voice.setVolume(voice.volume() + attackStep <= 1.0f ? voice.volume() + attackStep : 1.0f);
      if (voice.volume() >= 1.0f) attacking = false;
    }
    if (releasing) {
      voice.setVolume(voice.volume() - releaseStep >= 0.0f ? voice.volume() - releaseStep : 0.0f);
      if (voice.volume() <= 0.0f) {
        voice.stop();
        releasing = false;
      }
    }
  }
};

// Steps a release from full volume takes to reach 0, by the same arithmetic.
int releaseSteps(float step) {
  int steps = 0;
  for (float volume = 1.0f; volume > 0.0f; ++steps)
    volume = volume - step >= 0.0f ? volume - step : 0.0f;
  return steps;
}

struct Recording {
  std::vector<float> stereo;               // the whole run, interleaved
  std::vector<std::vector<float>> byStep;  // each step's frames, both channels summed
};

class EnvelopeTest : public listening::SourceTest {
 protected:
  // Start, `kHoldSteps` steps, stop, then the release and `tailSteps` more steps.
  Recording playHeldNote(int tailSteps) {
    AudioVoice& voice = *engine_->voice(kString, kNote);
    Envelope envelope;
    Recording run;
    envelope.start(voice);
    int total = 1 + kHoldSteps + releaseSteps(envelope.releaseStep) + tailSteps;
    for (int step = 0; step < total; ++step) {
      if (step > 0) envelope.tick(voice);
      if (step == kHoldSteps) envelope.releasing = true;  // the release begins at the next tick
      std::vector<float> frames = listening::render(*engine_, kStepFrames);
      run.stereo.insert(run.stereo.end(), frames.begin(), frames.end());
      run.byStep.push_back(listening::mono(frames));
    }
    return run;
  }
};

TEST_P(EnvelopeTest, HeldLowESoundsItsPitchThenFallsSilentWhenTheReleaseEnds) {
  Recording run = playHeldNote(5);
  std::vector<float> sound = listening::mono(run.stereo);
  double hz =
      listening::fundamentalHz(sound, engine::kSampleRate / 10, engine::frequencyOfNote(kNote));
  EXPECT_NEAR(hz / 82.41, 1.0, 0.01) << hz << " Hz";

  // Step kHoldSteps + k applies the k-th release tick; the last one stops the voice.
  int stopStep = kHoldSteps + releaseSteps(0.02f);
  for (int step = 0; step < stopStep; ++step)
    EXPECT_GT(listening::peak(run.byStep[step]), 0.0f) << "silent too early, step " << step;
  // The stop fades the last bit of gain within one block; then nothing is left.
  EXPECT_EQ(listening::peak(run.byStep[stopStep], engine::kBlockFrames), 0.0f);
  for (size_t step = stopStep + 1; step < run.byStep.size(); ++step)
    EXPECT_EQ(listening::peak(run.byStep[step]), 0.0f) << "still sounding, step " << step;

  // Stopped, not merely at volume 0: a louder volume without play() stays silent.
  engine_->voice(kString, kNote)->setVolume(1.0f);
  EXPECT_EQ(listening::peak(listening::render(*engine_, kStepFrames)), 0.0f);
}

TEST_P(EnvelopeTest, LevelFollowsTheEnvelopeWithoutJumps) {
  Recording run = playHeldNote(0);
  // The same note at a constant full volume, chunked the same way: the sample's own shape.
  AudioVoice& voice = *engine_->voice(kString, kNote);
  voice.setVolume(1.0f);
  voice.play();
  std::vector<float> reference;
  while (reference.size() < run.stereo.size()) {
    std::vector<float> frames = listening::render(*engine_, kStepFrames);
    reference.insert(reference.end(), frames.begin(), frames.end());
  }
  // Between neighbouring frames the output may move as much as the sample does, plus what a
  // gain ramp spread over one block adds; a step applied at once would jump by up to 0.1 x the
  // signal.
  const float kRampAllowance = 1e-3f;
  int jumps = 0;
  for (size_t i = 2; i < run.stereo.size(); ++i) {
    float moved = std::fabs(run.stereo[i] - run.stereo[i - 2]);
    float own = std::fabs(reference[i] - reference[i - 2]);
    if (moved > own + kRampAllowance) ++jumps;
  }
  EXPECT_EQ(jumps, 0);
  // And the level follows the gain: half way through the release the voice is at 0.5.
  size_t middle = (kHoldSteps + 25) * kStepFrames * engine::kChannels +
                  engine::kBlockFrames * engine::kChannels;
  double ratio = listening::rms(run.stereo, middle, middle + 512) /
                 listening::rms(reference, middle, middle + 512);
  EXPECT_NEAR(ratio, 0.5, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Sources, EnvelopeTest, testing::Values(true, false),
                         listening::sourceName);

}  // namespace
}  // namespace plectrum::desktop
