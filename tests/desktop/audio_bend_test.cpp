// Voices whose pitch moves: the interpolation's faults measured on pure tones (what is left
// beside the tone, and how much the tone droops), a bent note's pitch and its return, and a
// bend's continuity (no new attack, no click where the pitch moves).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"
#include "engine/pitch_rate.h"
#include "engine/sample_reader.h"

namespace plectrum::desktop {
namespace {

using listening::fundamentalHz;
using listening::mono;
using listening::render;

constexpr double kTwoPi = 2.0 * M_PI;
constexpr float kTwoSemitonesUp = 1.122462f;

engine::NoteSample sineSample(double hz, int frames) {
  std::vector<float> wave(frames);
  for (int i = 0; i < frames; ++i) wave[i] = 0.9f * std::sin(kTwoPi * hz * i / engine::kSampleRate);
  return engine::quantizeSample(wave);
}

struct ToneFit {
  double toneLevel;   // of the tone at the expected frequency, against the source's
  double residualDb;  // everything else (images, aliases, rounding) against the tone
};

// Reads a tone at a steady rate in whole blocks and fits a sine at the pitch it should have:
// the least-squares fit's size is the tone's level; what the fit leaves is the fault.
ToneFit readTone(double hz, float rate) {
  constexpr int kBlocks = 40;
  engine::NoteSample sample = sineSample(hz, int(kBlocks * engine::kBlockFrames * rate) + 64);
  std::vector<float> out(kBlocks * engine::kBlockFrames, 0.0f);
  uint32_t position = 0;
  float fraction = 0.0f;
  for (int b = 0; b < kBlocks; ++b)
    engine::addAtRate(out.data() + b * engine::kBlockFrames, sample, position, fraction,
                      engine::kBlockFrames, 1.0f, 1.0f, rate, rate);
  // The normal equations of y ~ a sin + b cos, solved whole: the window holds no whole number
  // of cycles, so the two are not orthogonal over it.
  const double w = kTwoPi * hz * rate / engine::kSampleRate;
  double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double si = std::sin(w * double(i)), ci = std::cos(w * double(i));
    ss += si * si;
    cc += ci * ci;
    sc += si * ci;
    ys += out[i] * si;
    yc += out[i] * ci;
  }
  double det = ss * cc - sc * sc;
  double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
  double residual = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    double e = out[i] - a * std::sin(w * double(i)) - b * std::cos(w * double(i));
    residual += e * e;
  }
  double amplitude = std::hypot(a, b);
  double residualRms = std::sqrt(residual / out.size());
  return {amplitude / 0.9, 20.0 * std::log10(residualRms / (amplitude / std::sqrt(2.0)))};
}

// A guitar's partials that matter lie below 6 kHz and fall some 30 dB by 10 kHz: the
// interpolation keeps its faults far below them there, and the tone's level within 1 dB.
TEST(VariableRateReading, TwoSemitonesUpLeavesLittleBesideTheTone) {
  struct Case {
    double hz;
    double worstResidualDb;
    double lowestLevel;
  };
  for (Case c : {Case{110, -90, 0.999}, Case{1000, -85, 0.999}, Case{3000, -58, 0.995},
                 Case{6000, -40, 0.99}, Case{10000, -28, 0.96}}) {
    ToneFit fit = readTone(c.hz, kTwoSemitonesUp);
    std::printf("%6.0f Hz: level %.4f, beside it %.1f dB\n", c.hz, fit.toneLevel, fit.residualDb);
    EXPECT_LT(fit.residualDb, c.worstResidualDb) << c.hz << " Hz";
    EXPECT_GT(fit.toneLevel, c.lowestLevel) << c.hz << " Hz";
    EXPECT_LT(fit.toneLevel, 1.001) << c.hz << " Hz";
  }
}

TEST(VariableRateReading, AtRateOneWholeFramesReadAsTheFixedRateLoop) {
  engine::NoteSample sample = sineSample(440, 4 * engine::kBlockFrames);
  std::vector<float> fixed(engine::kBlockFrames, 0.0f), variable(engine::kBlockFrames, 0.0f);
  engine::addRamped(fixed.data(), sample, 100, engine::kBlockFrames, 0.2f, 0.6f);
  uint32_t position = 100;
  float fraction = 0.0f;
  engine::addAtRate(variable.data(), sample, position, fraction, engine::kBlockFrames, 0.2f, 0.6f,
                    1.0f, 1.0f);
  for (int i = 0; i < engine::kBlockFrames; ++i) ASSERT_NEAR(variable[i], fixed[i], 1e-6f) << i;
  EXPECT_EQ(position, 100u + engine::kBlockFrames);
  EXPECT_EQ(fraction, 0.0f);
}

TEST(VariableRateReading, PastTheSampleEndReadsSilenceAndStops) {
  engine::NoteSample sample = sineSample(440, 300);
  std::vector<float> out(engine::kBlockFrames, 0.0f);
  uint32_t position = 200;
  float fraction = 0.5f;
  engine::addAtRate(out.data(), sample, position, fraction, engine::kBlockFrames, 1.0f, 1.0f,
                    kTwoSemitonesUp, kTwoSemitonesUp);
  EXPECT_EQ(position, 300u);
  for (int i = 100; i < engine::kBlockFrames; ++i) ASSERT_EQ(out[i], 0.0f) << i;
}

TEST(PitchRate, SemitonesAsReadRates) {
  EXPECT_EQ(engine::rateOfSemitones(0.0f), 1.0f);
  EXPECT_NEAR(engine::rateOfSemitones(2.0f), kTwoSemitonesUp, 1e-6f);
  EXPECT_NEAR(engine::rateOfSemitones(-12.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(engine::rateOfSemitones(40.0f), 2.0f, 1e-6f) << "an octave at most";
  EXPECT_EQ(engine::rateOfSemitones(std::nanf("")), 1.0f);
}

class BentVoice : public listening::SourceTest {};

// A note bent two semitones sounds two semitones up, and back at its own pitch once released;
// the level never jumps where the pitch moves, as a new pick's attack would.
TEST_P(BentVoice, BendsUpAndBackWithoutANewAttack) {
  constexpr int kNote = 28;  // an octave over the open low E
  AudioVoice& voice = *engine_->voice(4, kNote);
  voice.play();
  std::vector<float> own = mono(render(*engine_, 9600));
  voice.setPitchBend(2.0f);
  std::vector<float> bent = mono(render(*engine_, 9600));
  voice.setPitchBend(0.0f);
  std::vector<float> back = mono(render(*engine_, 9600));
  double hz = engine::frequencyOfNote(kNote);
  EXPECT_NEAR(fundamentalHz(bent, 1024, hz * kTwoSemitonesUp) / fundamentalHz(own, 2400, hz),
              kTwoSemitonesUp, 0.004);
  EXPECT_NEAR(fundamentalHz(back, 1024, hz) / fundamentalHz(own, 2400, hz), 1.0, 0.004);
  // The block before the bend and the one after: a decaying note, not a fresh strike.
  double before = listening::rms(own, own.size() - 512, own.size());
  double after = listening::rms(bent, 0, 512);
  EXPECT_LT(after, 1.2 * before);
  EXPECT_GT(after, 0.7 * before);
  float jump = 0.0f;
  float last = own.back();
  for (size_t i = 0; i < 2048; ++i) {
    jump = std::max(jump, std::fabs(bent[i] - last));
    last = bent[i];
  }
  float ownJump = 0.0f;
  for (size_t i = own.size() - 2048; i < own.size(); ++i)
    ownJump = std::max(ownJump, std::fabs(own[i] - own[i - 1]));
  EXPECT_LT(jump, 1.5f * ownJump) << "no click where the pitch starts to move";
}

TEST_P(BentVoice, ANewPickSoundsTheNotesOwnPitch) {
  constexpr int kNote = 28;
  AudioVoice& voice = *engine_->voice(4, kNote);
  voice.play();
  voice.setPitchBend(2.0f);
  render(*engine_, 4800);
  voice.play();
  std::vector<float> again = mono(render(*engine_, 9600));
  double hz = engine::frequencyOfNote(kNote);
  EXPECT_NEAR(fundamentalHz(again, 2400, hz) / hz, 1.0, 0.004);
}

INSTANTIATE_TEST_SUITE_P(Sources, BentVoice, testing::Bool(), listening::sourceName);

}  // namespace
}  // namespace plectrum::desktop
