// Every note sounds its pitch (MIDI note id + 24) within 1%, from both sample sources, and
// notes across the neck start equally loud.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"
#include "engine/sample_shaping.h"
#include "engine/soft_limiter.h"

namespace plectrum::desktop {
namespace {

using listening::fundamentalHz;

// The guitar pitch of a note id, worked out here on its own: note 16 is E1, 82.41 Hz.
double guitarPitchHz(int noteId) {
  return 82.4069 * std::pow(2.0, (noteId - 16) / 12.0);
}

class PitchTest : public listening::SourceTest {
 protected:
  void SetUp() override {
    SourceTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(engine_->sampleSource(),
              GetParam() ? engine::SampleSource::kSoundFont : engine::SampleSource::kBuiltIn);
  }

  // Half a second of one note at full volume, both channels summed.
  std::vector<float> playAlone(int stringId, int noteId) {
    AudioVoice* voice = engine_->voice(stringId, noteId);
    voice->setVolume(1.0f);
    voice->play();
    std::vector<float> sound =
        listening::mono(listening::render(*engine_, engine::kSampleRate / 2));
    voice->stop();
    listening::render(*engine_, engine::kBlockFrames);  // lets the stop take effect
    return sound;
  }

  const char* sourceName() const { return GetParam() ? "SoundFont" : "built-in"; }
};

TEST_P(PitchTest, EveryNoteSoundsItsPitchWithinOnePercent) {
  double worst = 0.0;
  int worstNote = -1;
  for (int note = 0; note < engine::kNoteCount; ++note) {
    SCOPED_TRACE(testing::Message() << "note id " << note);
    std::vector<float> sound = playAlone(1 + note % engine::kStringCount, note);
    // Measured after the pick, where the string rings freely.
    double expected = guitarPitchHz(note);
    double error = fundamentalHz(sound, engine::kSampleRate / 10, expected) / expected - 1.0;
    EXPECT_LT(std::fabs(error), 0.01);
    if (std::fabs(error) > std::fabs(worst)) worst = error, worstNote = note;
    if (note == 16 || note == 40 || note == 63)
      std::printf("%s: note %d (%.2f Hz) pitch error %+.3f%%\n", sourceName(), note, expected,
                  100.0 * error);
  }
  std::printf("%s: worst pitch error %+.3f%% at note %d\n", sourceName(), 100.0 * worst, worstNote);
}

TEST_P(PitchTest, NotesAcrossTheNeckStartEquallyLoudAndBelowTheKnee) {
  for (int note = 0; note < engine::kNoteCount; note += 4) {
    SCOPED_TRACE(testing::Message() << "note id " << note);
    std::vector<float> sound = playAlone(3, note);  // a string near the middle of the field
    size_t onset = static_cast<size_t>(engine::kOnsetSeconds * engine::kSampleRate);
    // Both channels of a near-centred string: about twice the sample's level.
    EXPECT_NEAR(listening::rms(sound, 0, onset), 2.0 * engine::kTargetOnsetRms,
                0.3 * engine::kTargetOnsetRms);
    EXPECT_LT(listening::peak(sound), 2.0f * engine::kLimiterKnee);
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, PitchTest, testing::Values(true, false), listening::sourceName);

}  // namespace
}  // namespace plectrum::desktop
