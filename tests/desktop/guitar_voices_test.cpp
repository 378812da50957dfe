// The choice of guitars, heard through the mixer: every note of every guitar is in tune within
// 3 cents, each guitar has a spectrum of its own, the guitars are equally loud, and a change of
// guitar never cuts a note that is sounding.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"

namespace plectrum::desktop {
namespace {

constexpr double kMaxCents = 3.0;

struct Choice {
  GuitarChoice guitar;
  const char* name;
};

constexpr Choice kSoundFontGuitars[] = {{GuitarChoice::kSteel, "steel"},
                                        {GuitarChoice::kNylon, "nylon"},
                                        {GuitarChoice::kJazz, "jazz"},
                                        {GuitarChoice::kClean, "clean"},
                                        {GuitarChoice::kOverdriven, "overdriven"}};
// The built-in synthesiser has two voices of its own.
constexpr Choice kBuiltInGuitars[] = {{GuitarChoice::kSteel, "steel"},
                                      {GuitarChoice::kNylon, "nylon"}};

// Hann-windowed DFT of x[at, at + length) at one frequency.
std::complex<double> partialAt(const std::vector<float>& x, size_t at, int length, double hz) {
  std::complex<double> sum = 0.0;
  for (int i = 0; i < length; ++i) {
    double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / length);
    double phase = -2.0 * M_PI * hz * double(at + i) / engine::kSampleRate;
    sum += window * double(x[at + i]) * std::polar(1.0, phase);
  }
  return sum;
}

// The low partials only, as a tuner listens: a two-pole low-pass at three times the pitch.
std::vector<float> lowPassed(const std::vector<float>& x, double hz) {
  double w = 2.0 * M_PI * 3.0 * hz / engine::kSampleRate, q = M_SQRT1_2;
  double alpha = std::sin(w) / (2.0 * q), cosw = std::cos(w), a0 = 1.0 + alpha;
  double b0 = (1.0 - cosw) / 2.0 / a0, b1 = (1.0 - cosw) / a0, a1 = -2.0 * cosw / a0,
         a2 = (1.0 - alpha) / a0;
  std::vector<float> y(x.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    double v = b0 * x[i] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x[i], y2 = y1, y1 = v;
    y[i] = static_cast<float>(v);
  }
  return y;
}

// Pitch error in cents of the sustained part (a second from 0.2 s on): the lag of the best
// self-correlation near as many whole periods as fit in about 40 ms, between frames by a parabola.
double tunerCents(const std::vector<float>& sound, double hz) {
  std::vector<float> x = lowPassed(sound, hz);
  const size_t start = engine::kSampleRate / 5;
  const int window = engine::kSampleRate;
  double period = engine::kSampleRate / hz;
  int periods = std::max(1, static_cast<int>(2000 / period));
  int centre = static_cast<int>(std::lround(periods * period));
  int reach = std::max(2, static_cast<int>(0.3 * period));
  int best = centre;
  double b = -1.0;
  for (int lag = centre - reach; lag <= centre + reach; ++lag) {
    double r = listening::correlation(x, start, window, lag);
    if (r > b) b = r, best = lag;
  }
  double a = listening::correlation(x, start, window, best - 1);
  double c = listening::correlation(x, start, window, best + 1);
  double lag = best + 0.5 * (a - c) / (a - 2.0 * b + c);
  return 1200.0 * std::log2(periods * period / lag);
}

// Energy in octave bands from 80 Hz to 10 kHz, in dB, summed over the first half second.
std::vector<double> octaveBands(const std::vector<float>& x) {
  std::vector<double> bands;
  for (double low = 80.0; low < 10000.0; low *= 2.0) {
    double energy = 0.0;
    for (double f = low; f < 2.0 * low; f *= std::pow(2.0, 1.0 / 12.0))
      energy += std::norm(partialAt(x, 0, engine::kSampleRate / 2, f));
    bands.push_back(10.0 * std::log10(energy + 1e-12));
  }
  return bands;
}

class GuitarVoicesTest : public listening::SourceTest {
 protected:
  std::vector<Choice> guitars() const {
    if (GetParam()) return {std::begin(kSoundFontGuitars), std::end(kSoundFontGuitars)};
    return {std::begin(kBuiltInGuitars), std::end(kBuiltInGuitars)};
  }

  void hear(GuitarChoice guitar) {
    engine_->chooseGuitar(guitar);
    engine_->waitForGuitar(guitar);
  }

  // One and a half seconds of one note at full volume on a string near the middle of the field.
  std::vector<float> playAlone(int noteId) {
    AudioVoice* voice = engine_->voice(3, noteId);
    voice->setVolume(1.0f);
    voice->play();
    std::vector<float> sound =
        listening::mono(listening::render(*engine_, 3 * engine::kSampleRate / 2));
    voice->stop();
    listening::render(*engine_, engine::kBlockFrames);
    return sound;
  }
};

TEST_P(GuitarVoicesTest, EveryNoteOfEveryGuitarIsInTuneWithinThreeCents) {
  for (const Choice& choice : guitars()) {
    hear(choice.guitar);
    double worst = 0.0;
    int worstNote = -1;
    for (int note = 0; note < engine::kNoteCount; ++note) {
      double cents = tunerCents(playAlone(note), engine::frequencyOfNote(note));
      EXPECT_LE(std::fabs(cents), kMaxCents) << choice.name << " note id " << note;
      if (!(std::fabs(cents) <= std::fabs(worst))) worst = cents, worstNote = note;
    }
    std::printf("%s: worst tuning %+.2f cents at note id %d\n", choice.name, worst, worstNote);
  }
}

TEST_P(GuitarVoicesTest, GuitarsSoundApartAndEquallyLoud) {
  constexpr int kProbeNotes[] = {4, 16, 28, 40, 52};  // an E in each octave of the neck
  std::vector<std::vector<double>> spectra;
  std::vector<double> levels;
  for (const Choice& choice : guitars()) {
    hear(choice.guitar);
    std::vector<double> spectrum;
    double level = 0.0;
    for (int note : kProbeNotes) {
      std::vector<float> sound = playAlone(note);
      level += listening::rms(sound, 0, engine::kSampleRate / 2) / std::size(kProbeNotes);
      for (double band : octaveBands(sound)) spectrum.push_back(band);
    }
    spectra.push_back(spectrum);
    levels.push_back(20.0 * std::log10(level));
    std::printf("%s: level %.2f dBFS\n", choice.name, levels.back());
  }
  for (size_t a = 0; a < spectra.size(); ++a) {
    EXPECT_NEAR(levels[a], levels[0], 1.5) << guitars()[a].name << " against steel";
    for (size_t b = a + 1; b < spectra.size(); ++b) {
      double squares = 0.0;
      for (size_t i = 0; i < spectra[a].size(); ++i)
        squares += std::pow(spectra[a][i] - spectra[b][i], 2.0);
      double distance = std::sqrt(squares / spectra[a].size());
      std::printf("%s / %s: spectra %.1f dB apart\n", guitars()[a].name, guitars()[b].name,
                  distance);
      EXPECT_GT(distance, 2.0) << guitars()[a].name << " and " << guitars()[b].name;
    }
  }
}

TEST_P(GuitarVoicesTest, ANoteSoundingAcrossAGuitarChangeRingsOnUncut) {
  AudioVoice* voice = engine_->voice(2, 30);
  voice->setVolume(1.0f);
  voice->play();
  std::vector<float> reference = listening::render(*engine_, engine::kSampleRate);
  voice->stop();
  listening::render(*engine_, engine::kBlockFrames);

  voice->play();
  std::vector<float> heard = listening::render(*engine_, engine::kBlockFrames);
  engine_->chooseGuitar(GuitarChoice::kNylon);
  // The old guitar keeps sounding while the new one renders.
  EXPECT_EQ(engine_->heardGuitar(), GuitarChoice::kSteel);
  engine_->waitForGuitar(GuitarChoice::kNylon);
  std::vector<float> rest = listening::render(*engine_, engine::kSampleRate - engine::kBlockFrames);
  heard.insert(heard.end(), rest.begin(), rest.end());
  ASSERT_EQ(heard.size(), reference.size());
  for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], reference[i]) << "frame " << i / 2;
}

INSTANTIATE_TEST_SUITE_P(Sources, GuitarVoicesTest, testing::Values(true, false),
                         listening::sourceName);

}  // namespace
}  // namespace plectrum::desktop
