// The mixer through the engine's facade: when a voice starts and stops sounding, restarts,
// samples that are not ready yet, the limiter, and voice lookup.
#include <gtest/gtest.h>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"
#include "engine/soft_limiter.h"

namespace plectrum::desktop {
namespace {

using listening::peak;
using listening::render;

// A fresh engine is built for each test, so voices left ringing or volumes changed in one test
// cannot reach the next.
class MixerTest : public testing::Test {
 protected:
  // The built-in synthesiser: deterministic, so two engines render the same samples.
  std::unique_ptr<AudioEngine> engine_ = listening::readyEngine(false);
};

TEST_F(MixerTest, VoiceStartedBetweenBlocksSoundsInTheNextAndIsTimeStamped) {
  AudioVoice& voice = *engine_->voice(2, 40);
  EXPECT_FALSE(engine_->firstMixedAfterPlay(2, 40));
  // Read ahead of play(), so that together with the clock read after the render it brackets the
  // moment of mixing.
  auto before = AudioEngine::Clock::now();
  voice.setVolume(0.9f);
  voice.play();
  EXPECT_FALSE(engine_->firstMixedAfterPlay(2, 40)) << "not mixed yet";
  EXPECT_GT(peak(render(*engine_, engine::kBlockFrames)), 0.01f);
  auto mixedAt = engine_->firstMixedAfterPlay(2, 40);
  ASSERT_TRUE(mixedAt);
  EXPECT_GE(*mixedAt, before);
  EXPECT_LE(*mixedAt, AudioEngine::Clock::now());
  // Later blocks do not move the stamp; the next play() clears it until mixed again.
  render(*engine_, engine::kBlockFrames);
  EXPECT_EQ(engine_->firstMixedAfterPlay(2, 40), mixedAt);
  voice.play();
  EXPECT_FALSE(engine_->firstMixedAfterPlay(2, 40));
}

// peak() counts interleaved samples, not frames: with two channels the first block ends at index 2
// * kBlockFrames. The last four frames of that block must be no louder than its first four, and
// everything from the second block on must be exactly zero.
TEST_F(MixerTest, StopFadesOutWithinOneBlock) {
  AudioVoice& voice = *engine_->voice(4, 30);
  voice.play();
  render(*engine_, 4800);
  voice.stop();
  std::vector<float> after = render(*engine_, 4 * engine::kBlockFrames);
  EXPECT_GT(peak(after, 0, engine::kBlockFrames), 0.0f);
  EXPECT_LT(peak(after, 2 * engine::kBlockFrames - 8, 2 * engine::kBlockFrames),
            peak(after, 0, 8) + 1e-6f);
  EXPECT_EQ(peak(after, 2 * engine::kBlockFrames), 0.0f);
}

// The second engine supplies the reference: the same note struck there with nothing ringing before
// it. The comparison holds only because both engines render identical samples.
TEST_F(MixerTest, PlayRestartsTheSampleFromItsStart) {
  AudioVoice& voice = *engine_->voice(1, 20);
  voice.play();
  render(*engine_, 9600);
  voice.play();  // while still ringing
  std::vector<float> restarted = render(*engine_, 4800);

  auto fresh = listening::readyEngine(false);
  fresh->voice(1, 20)->play();
  std::vector<float> first = render(*fresh, 4800);
  // The old note fades out during the first block; after it, the two are the same.
  for (size_t i = engine::kBlockFrames * engine::kChannels; i < first.size(); ++i)
    ASSERT_FLOAT_EQ(restarted[i], first[i]) << "frame " << i / 2;
}

// Built directly instead of through readyEngine(), so that play() comes before any sample has been
// rendered.
TEST(MixerSamples, VoicePlayedBeforeItsSampleIsReadyStaysSilent) {
  AudioEngine engine(AudioOptions{.useSoundFont = false, .useDevice = false});
  engine.voice(3, 33)->play();
  EXPECT_EQ(peak(render(engine, 2 * engine::kBlockFrames)), 0.0f);
  engine.startSampleRendering();
  engine.waitForSamples();
  EXPECT_EQ(peak(render(engine, 2 * engine::kBlockFrames)), 0.0f)
      << "an old play() does not wake up late";
  engine.voice(3, 33)->play();
  EXPECT_GT(peak(render(engine, 2 * engine::kBlockFrames)), 0.0f);
}

// One second with every string and note pair sounding at once; the lower bound on the peak proves
// that the limiter had work to do.
TEST_F(MixerTest, AllVoicesAtFullVolumeStayWithinFullScale) {
  for (int string = 1; string <= engine::kStringCount; ++string)
    for (int note = 0; note < engine::kNoteCount; ++note) {
      engine_->voice(string, note)->setVolume(1.0f);
      engine_->voice(string, note)->play();
    }
  std::vector<float> sound = render(*engine_, engine::kSampleRate);
  EXPECT_LE(peak(sound), 1.0f);
  EXPECT_GT(peak(sound), 0.9f) << "the sum was meant to need limiting";
}

TEST(SoftLimiter, TransparentBelowTheKneeSmoothAboveAndNeverPastFullScale) {
  for (float x : {0.0f, 0.25f, -0.5f, 0.7f, -engine::kLimiterKnee})
    EXPECT_EQ(engine::softLimit(x), x);
  float previous = engine::kLimiterKnee;
  // Each step raises the input by about 1%, so the output may rise by at most 0.01 * x. At x = 2
  // the input before was about 1.980, a rise of 0.0198 against an allowance of 0.02; the extra
  // 1e-6 covers float rounding.
  for (float x = engine::kLimiterKnee; x < 50.0f; x *= 1.01f) {
    float y = engine::softLimit(x);
    EXPECT_GE(y, previous);
    EXPECT_LE(y - previous, x * 0.01f + 1e-6f) << "no steeper than unity, at " << x;
    EXPECT_LE(y, 1.0f);
    EXPECT_EQ(engine::softLimit(-x), -y);
    previous = y;
  }
  // A NaN would fail this comparison too, so a huge input must still give a usable number.
  EXPECT_LE(engine::softLimit(1e30f), 1.0f);
}

TEST(Voices, LookupAndVolumeRange) {
  AudioEngine engine(AudioOptions{.useDevice = false});
  // Strings count from 1 and notes from 0, so these pairs lie just outside each end of both
  // ranges.
  for (auto [string, note] : {std::pair{0, 16}, {7, 16}, {1, -1}, {1, engine::kNoteCount}})
    EXPECT_EQ(engine.voice(string, note), nullptr) << string << "/" << note;
  EXPECT_NE(engine.voice(1, 0), engine.voice(2, 0));
  EXPECT_NE(engine.voice(6, 72), nullptr);
  AudioVoice& voice = *engine.voice(1, 0);
  // Full volume is the default, which is why other tests here can call play() without setting it.
  EXPECT_EQ(voice.volume(), 1.0f);
  // Values outside 0 to 1 are clamped when set: 1.5 reads back as 1 and -0.2 as 0.
  for (auto [set, read] : {std::pair{0.35f, 0.35f}, {1.5f, 1.0f}, {-0.2f, 0.0f}}) {
    voice.setVolume(set);
    EXPECT_EQ(voice.volume(), read);
  }
}

}  // namespace
}  // namespace plectrum::desktop
