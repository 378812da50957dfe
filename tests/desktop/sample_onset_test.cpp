// The start of every note: a sample sounds from its first half millisecond, without a click, and a
// note struck again while it rings sounds on without a dip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio_listening.h"
#include "engine/sample_shaping.h"

namespace plectrum::desktop {
namespace {

using listening::peak;
using listening::rms;

constexpr int kMillisecond = engine::kSampleRate / 1000;

// The first frame at or above `fraction` of the recording's peak.
size_t firstSound(const std::vector<float>& x, float fraction) {
  float threshold = fraction * peak(x);
  for (size_t i = 0; i < x.size(); ++i) {
    if (std::fabs(x[i]) >= threshold) return i;
  }
  return x.size();
}

TEST(SampleOnset, LeadingSilenceIsCutToJustBeforeTheFirstSound) {
  for (int silence : {0, 150, 4800}) {
    // A swell over 3 ms, then a decay.
    std::vector<float> frames(silence + engine::kSampleRate, 0.0f);
    for (int i = 0; i < engine::kSampleRate; ++i) {
      float swell = std::min(1.0f, static_cast<float>(i) / (3 * kMillisecond));
      frames[silence + i] =
          0.5f * swell * swell * std::exp(-3.0f * i / engine::kSampleRate) *
          static_cast<float>(std::sin(2 * M_PI * 220.0 * i / engine::kSampleRate));
    }
    engine::shapeSample(frames);
    EXPECT_LE(firstSound(frames, 0.1f), static_cast<size_t>(kMillisecond)) << silence;
    EXPECT_LE(std::fabs(frames[0]), 1e-3f * peak(frames)) << "a click at the start, " << silence;
    EXPECT_LE(frames.size(), static_cast<size_t>(engine::kSampleRate))
        << "silence was kept, " << silence;
    EXPECT_GE(frames.size(), static_cast<size_t>(engine::kSampleRate - 3 * kMillisecond))
        << "sound was cut, " << silence;
  }
}

class NoteStartTest : public listening::SourceTest {};

TEST_P(NoteStartTest, EveryNoteSoundsWithinHalfAMillisecondOfItsStart) {
  for (int note = 0; note < engine::kNoteCount; ++note) {
    AudioVoice& voice = *engine_->voice(1, note);
    voice.setVolume(1.0f);
    voice.play();
    std::vector<float> x = listening::mono(listening::render(*engine_, engine::kSampleRate / 10));
    EXPECT_LE(firstSound(x, 0.1f), static_cast<size_t>(kMillisecond / 2)) << "note " << note;
    voice.stop();
    listening::render(*engine_, 4 * engine::kBlockFrames);
  }
}

// Struck again half a second in, the note goes on as loud as it was, or louder: no millisecond
// of the 10 ms after the new stroke falls more than 6 dB below the 10 ms before it.
TEST_P(NoteStartTest, ANoteStruckAgainHasNoDip) {
  for (int note : {16, 28, 40, 52}) {
    AudioVoice& voice = *engine_->voice(2, note);
    voice.setVolume(1.0f);
    voice.play();
    std::vector<float> before =
        listening::mono(listening::render(*engine_, engine::kSampleRate / 2));
    voice.play();
    std::vector<float> after =
        listening::mono(listening::render(*engine_, engine::kSampleRate / 50));
    double level = rms(before, before.size() - 10 * kMillisecond, before.size());
    double lowest = level;
    for (int ms = 0; ms < 10; ++ms) {
      lowest = std::min(lowest, rms(after, ms * kMillisecond, (ms + 1) * kMillisecond));
    }
    EXPECT_GT(20 * std::log10(lowest / level), -6.0) << "note " << note;
    voice.stop();
    listening::render(*engine_, 4 * engine::kBlockFrames);
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, NoteStartTest, testing::Bool(), listening::sourceName);

}  // namespace
}  // namespace plectrum::desktop
