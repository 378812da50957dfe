// Two-stage period search. One period of lag finds the pitch to a fraction of a percent; the
// lag of many periods then divides the interpolation error by their count, so a treble note of
// twenty frames per period is still measured to a fraction of a cent.
#include "engine/pitch_measure.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_format.h"

namespace plectrum::engine {
namespace {

constexpr int kWindowFrames = kSampleRate;  // a second of the sustain
constexpr double kCoarseRange = 0.06;       // the first search: ±6 % of the expected period
constexpr double kFineLagFrames = 2048;     // the second search spans about this many frames
constexpr double kMinCorrelation = 0.5;     // below this the recording holds no steady tone

// Normalised correlation of the window at `start` with itself `lag` frames later.
double correlation(const std::vector<float>& x, size_t start, int lag) {
  double both = 0.0, first = 0.0, second = 0.0;
  const float* a = x.data() + start;
  const float* b = a + lag;
  for (int j = 0; j < kWindowFrames; ++j) {
    both += double(a[j]) * b[j];
    first += double(a[j]) * a[j];
    second += double(b[j]) * b[j];
  }
  return first > 0.0 && second > 0.0 ? both / std::sqrt(first * second) : 0.0;
}

// The lag of the highest correlation in [low, high], refined between frames by a parabola
// through its neighbours; NaN where no lag correlates well.
double bestLag(const std::vector<float>& x, size_t start, int low, int high) {
  low = std::max(low, 2);
  if (high < low || start + kWindowFrames + high + 1 > x.size()) return NAN;
  int best = low;
  double bestValue = -1.0;
  for (int lag = low; lag <= high; ++lag) {
    double value = correlation(x, start, lag);
    if (value > bestValue) bestValue = value, best = lag;
  }
  if (bestValue < kMinCorrelation) return NAN;
  double before = correlation(x, start, best - 1), after = correlation(x, start, best + 1);
  double curve = before - 2.0 * bestValue + after;
  double offset = curve < 0.0 ? 0.5 * (before - after) / curve : 0.0;
  return best + std::clamp(offset, -0.5, 0.5);
}

// The lowest partials, as a tuner hears them: two one-pole low-passes at three times the
// expected pitch. The treble partials of a real string run sharp of their harmonics (the
// string's stiffness); left in, they pull the period short.
std::vector<float> lowPartials(const std::vector<float>& frames, double expectedHz) {
  constexpr int kPoles = 2;
  constexpr double kCutoffHarmonic = 3.0;
  double pole = std::exp(-2.0 * M_PI * kCutoffHarmonic * expectedHz / kSampleRate);
  std::vector<float> out(frames);
  for (int stage = 0; stage < kPoles; ++stage) {
    double state = 0.0;
    for (float& v : out) v = static_cast<float>(state = (1.0 - pole) * v + pole * state);
  }
  return out;
}

}  // namespace

double pitchErrorCents(const std::vector<float>& recording, double expectedHz) {
  std::vector<float> frames = lowPartials(recording, expectedHz);
  size_t start = static_cast<size_t>(kPitchWindowStart * kSampleRate);
  double period = kSampleRate / expectedHz;
  double coarse = bestLag(frames, start, static_cast<int>(period * (1.0 - kCoarseRange)),
                          static_cast<int>(std::ceil(period * (1.0 + kCoarseRange))));
  if (std::isnan(coarse)) return NAN;
  int periods = std::max(1, static_cast<int>(std::lround(kFineLagFrames / coarse)));
  double around = periods * coarse;
  // The coarse lag is good to a fraction of a frame, so `periods` of it to about as many frames;
  // the search never reaches the peaks a whole period away either side.
  double span = std::min(2.0 + periods, 0.4 * coarse);
  double fine = bestLag(frames, start, static_cast<int>(std::floor(around - span)),
                        static_cast<int>(std::ceil(around + span)));
  double measured = std::isnan(fine) ? coarse : fine / periods;
  return 1200.0 * std::log2(period / measured);
}

}  // namespace plectrum::engine
