// Reads audio the program recorded through SDL's disk driver (32-bit float, stereo, 48 kHz) and
// reports, for a stretch of it, the loudness and the fundamental frequency, so end-to-end tests
// can hear what the program played.
//
//   e2e_audio_probe FILE START_SECONDS LENGTH_SECONDS   prints "rms R f0 F"
//   e2e_audio_probe FILE --onsets THRESHOLD             prints the start second of each sound
//   e2e_audio_probe FILE --notes                        prints "SECOND MIDI" for each new note,
//                                                       also over notes that still ring
//   e2e_audio_probe FILE --track START LENGTH           prints "SECOND RMS F0 RISE" every 20 ms:
//                                                       the pitch over time, and how sharply the
//                                                       level rose (an attack's onset strength)
//   e2e_audio_probe FILE --attacks THRESHOLD            prints "MS STRENGTH" for each strike,
//                                                       to a fraction of a millisecond
//   e2e_audio_probe FILE --chroma START                 prints the 12 pitch classes' shares
//                                                       over 170 ms from START, C first
//   e2e_audio_probe FILE --centroid START LENGTH        prints "rms R centroid HZ": the level,
//                                                       and the spectral centroid, which no
//                                                       level changes (how bright it sounds)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/fourier.h"

namespace {

constexpr int kRate = 48000;

std::vector<float> readMono(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<float> stereo;
  float frame[2];
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
    stereo.push_back(0.5f * (frame[0] + frame[1]));
  }
  return stereo;
}

double rms(const std::vector<float>& s, size_t begin, size_t end) {
  double sum = 0;
  for (size_t i = begin; i < end; ++i) sum += s[i] * s[i];
  return end > begin ? std::sqrt(sum / (end - begin)) : 0;
}

// Normalised autocorrelation over lags for 60..1400 Hz; the first lag whose peak comes close to
// the best one is the fundamental (this avoids picking a sub-octave).
double fundamental(const std::vector<float>& s, size_t begin, size_t end) {
  const int minLag = kRate / 1400, maxLag = kRate / 60;
  if (end <= begin + 2 * maxLag) return 0;
  size_t n = end - begin - maxLag;
  std::vector<double> score(maxLag + 2, 0.0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double cross = 0, energyA = 0, energyB = 0;
    for (size_t i = begin; i < begin + n; ++i) {
      cross += s[i] * s[i + lag];
      energyA += s[i] * s[i];
      energyB += s[i + lag] * s[i + lag];
    }
    score[lag] = energyA > 0 && energyB > 0 ? cross / std::sqrt(energyA * energyB) : 0;
    if (lag <= maxLag) best = std::max(best, score[lag]);
  }
  for (int lag = minLag + 1; lag <= maxLag; ++lag) {
    if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]) {
      double a = score[lag - 1], b = score[lag], c = score[lag + 1];
      double shift = (a - c) / (2 * (a - 2 * b + c));
      return kRate / (lag + (std::isfinite(shift) ? shift : 0));
    }
  }
  return 0;
}

// ---- New notes over ringing ones ----
//
// Each frame gives the power at every semitone from C2 to C7 (Goertzel filters on a Hann window
// of 170 ms). A note starts where some semitone's power rises fourfold over the frame just
// before and stays up in the frame after (strings that beat together swing for a moment). What
// started is told by the rise from the frame before the start to the frame after it, in which
// ringing notes only fall. Notes must start at least 0.35 s apart to be told apart.
constexpr int kFrame = 8192;
constexpr int kHop = 480;
constexpr int kLowMidi = 36;
constexpr int kHighMidi = 96;

const std::vector<double>& hannWindow() {
  static const std::vector<double> window = [] {
    std::vector<double> w(kFrame);
    for (int i = 0; i < kFrame; ++i) w[i] = 0.5 - 0.5 * std::cos(2 * M_PI * i / (kFrame - 1));
    return w;
  }();
  return window;
}

// Goertzel: the power at one frequency of the windowed frame that starts at `begin`.
double powerAt(const std::vector<float>& s, size_t begin, double hz) {
  const std::vector<double>& hann = hannWindow();
  double coefficient = 2 * std::cos(2 * M_PI * hz / kRate);
  double a = 0, b = 0;
  for (int i = 0; i < kFrame; ++i) {
    double sample = begin + i < s.size() ? s[begin + i] * hann[i] : 0.0;
    double next = sample + coefficient * a - b;
    b = a;
    a = next;
  }
  return a * a + b * b - coefficient * a * b;
}

double midiHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<double> semitonePowers(const std::vector<float>& s, size_t begin) {
  std::vector<double> powers;
  for (int midi = kLowMidi; midi <= kHighMidi; ++midi)
    powers.push_back(powerAt(s, begin, midiHz(midi)));
  return powers;
}

// Subharmonic summation over what rose from the frame before to the frame after: each
// candidate collects the rise in amplitude at its first eight harmonics, the higher ones
// weighing less, so a low string whose fundamental is faint is still heard at its own pitch.
int startedNote(const std::vector<float>& s, size_t before, size_t after) {
  int best = 0;
  double bestScore = 0;
  for (int midi = kLowMidi; midi <= kHighMidi - 12; ++midi) {
    double score = 0, weight = 1;
    for (int k = 1; k <= 8; ++k, weight *= 0.84) {
      double hz = k * midiHz(midi);
      if (hz > 5000) break;
      double rise = std::sqrt(powerAt(s, after, hz)) - std::sqrt(powerAt(s, before, hz));
      score += weight * std::max(0.0, rise);
    }
    if (score > bestScore) {
      bestScore = score;
      best = midi;
    }
  }
  return best;
}

void printNewNotes(const std::vector<float>& s) {
  if (s.size() < 3 * kFrame) return;
  size_t frames = (s.size() - kFrame) / kHop;
  std::vector<std::vector<double>> powers;
  double loudest = 0;
  for (size_t f = 0; f < frames; ++f) {
    powers.push_back(semitonePowers(s, f * kHop));
    for (double p : powers.back()) loudest = std::max(loudest, p);
  }
  const size_t span = kFrame / kHop;
  int lastNote = 0;
  double lastSeconds = -1;
  for (size_t f = span; f + span < frames; ++f) {
    const std::vector<double>& now = powers[f];
    const std::vector<double>& earlier = powers[f - span];
    const std::vector<double>& later = powers[f + span];
    bool rose = false;
    for (size_t b = 0; b < now.size(); ++b) {
      double floor = 4 * (earlier[b] + 1e-4 * loudest);
      if (now[b] > 1e-2 * loudest && now[b] > floor && later[b] > floor) rose = true;
    }
    if (!rose) continue;
    int note = startedNote(s, (f - span) * kHop, (f + span) * kHop);
    double seconds = static_cast<double>(f * kHop + kFrame) / kRate;
    // A note still swelling can set off a second start; a new note differs from it.
    if (note != lastNote || seconds > lastSeconds + 0.8) {
      std::printf("%.3f %d\n", seconds, note);
      lastNote = note;
      lastSeconds = seconds;
    }
    f += 2 * span;
  }
}

// Every 20 ms from `start` for `length` seconds: the level and the fundamental over the 80 ms
// from there, and the onset strength, the largest rise in level from one 5 ms window to the
// next within the step (1 where the level holds or falls; a pick from quiet is many times).
void printTrack(const std::vector<float>& s, double start, double length) {
  const size_t step = kRate / 50, window = kRate * 8 / 100, small = kRate / 200;
  size_t begin = static_cast<size_t>(start * kRate);
  size_t end = std::min(s.size(), static_cast<size_t>((start + length) * kRate));
  for (size_t at = begin; at + window <= end; at += step) {
    double rise = 1.0;
    for (size_t i = std::max(at, small); i + small <= at + step; i += small) {
      double before = rms(s, i - small, i), now = rms(s, i, i + small);
      if (now > 1e-4) rise = std::max(rise, now / std::max(before, 1e-5));
    }
    std::printf("%.3f %.5f %.2f %.2f\n", static_cast<double>(at) / kRate, rms(s, at, at + window),
                fundamental(s, at, at + window), rise);
  }
}

// ---- Strikes to the sample, over ringing strings ----
//
// A ringing string is predictable from its last few milliseconds; a new strike is not. Every
// 0.5 ms a linear predictor is fitted to the 10 ms before, and the prediction error of the next
// 0.5 ms is compared with its error over the fit: a strike shows as a peak of that ratio (its
// natural logarithm is printed as the strength). Strikes closer than 4 ms are one.
constexpr int kOrder = 24;
constexpr int kFit = 480;
constexpr int kStep = 24;

// Levinson-Durbin: the predictor of x[n] from x[n-1..n-order]; false for a silent stretch.
bool predictor(const std::vector<double>& r, std::vector<double>& a) {
  a.assign(kOrder + 1, 0.0);
  a[0] = 1;
  double error = r[0];
  if (error <= 0) return false;
  for (int i = 1; i <= kOrder; ++i) {
    double acc = r[i];
    for (int j = 1; j < i; ++j) acc += a[j] * r[i - j];
    double k = -acc / error;
    std::vector<double> previous = a;
    for (int j = 1; j < i; ++j) a[j] = previous[j] + k * previous[i - j];
    a[i] = k;
    error *= 1 - k * k;
    if (error <= 0) return false;
  }
  return true;
}

double predictionError(const std::vector<float>& s, const std::vector<double>& a, size_t begin,
                       size_t end) {
  double sum = 0;
  for (size_t n = begin; n < end; ++n) {
    double guess = 0;
    for (int k = 1; k <= kOrder; ++k) guess -= a[k] * s[n - k];
    sum += (s[n] - guess) * (s[n] - guess);
  }
  return sum / static_cast<double>(end - begin);
}

// The predictor fitted to the kFit frames before `end`; false for silence or a failed fit.
bool fitBefore(const std::vector<float>& s, size_t end, std::vector<double>& a) {
  std::vector<double> r(kOrder + 1);
  for (int k = 0; k <= kOrder; ++k) {
    double acc = 0;
    for (size_t n = end - kFit; n < end; ++n) acc += static_cast<double>(s[n]) * s[n - k];
    r[k] = acc;
  }
  if (r[0] < 1e-12) return false;
  r[0] *= 1.0001;  // a little white noise keeps the fit stable
  return predictor(r, a);
}

// The first frame of the 0.5 ms before or after `at` whose prediction error stands out of the
// fit's: the strike's frame; `at` itself when none does.
size_t strikeFrame(const std::vector<float>& s, size_t at) {
  std::vector<double> a;
  size_t from = at - kStep;
  if (from < kFit + kOrder || !fitBefore(s, from, a)) return at;
  double fit = predictionError(s, a, from - kFit, from);
  for (size_t n = from; n < at + kStep && n < s.size(); ++n) {
    if (predictionError(s, a, n, n + 1) > 6 * fit) return n;
  }
  return at;
}

void printAttacks(const std::vector<float>& s, double threshold) {
  std::vector<double> a;
  std::vector<std::pair<size_t, double>> ratios;
  for (size_t at = kFit + kOrder; at + kStep < s.size(); at += kStep) {
    double before = 0, next = 0;
    for (size_t n = at - kFit; n < at; ++n) before += static_cast<double>(s[n]) * s[n];
    if (before < 1e-12) {  // silence before: any sound now is a strike
      for (size_t n = at; n < at + kStep; ++n) next += static_cast<double>(s[n]) * s[n];
      ratios.push_back({at, next > 1e-12 ? 30.0 : 0.0});
      continue;
    }
    if (!fitBefore(s, at, a)) continue;
    double fit = predictionError(s, a, at - kFit, at);
    next = predictionError(s, a, at, at + kStep);
    ratios.push_back({at, std::log((next + 1e-14) / (fit + 1e-14))});
  }
  size_t last = 0;
  for (size_t i = 1; i + 1 < ratios.size(); ++i) {
    auto [at, ratio] = ratios[i];
    if (ratio < threshold || ratio < ratios[i - 1].second || ratio < ratios[i + 1].second) continue;
    if (last != 0 && at < last + kRate / 250) continue;
    size_t frame = ratio >= 30.0 ? at : strikeFrame(s, at);
    if (ratio >= 30.0) {
      while (frame > at - kStep && s[frame - 1] != 0.0f) --frame;  // the first sound out of silence
    }
    std::printf("%.3f %.1f\n", 1000.0 * static_cast<double>(frame) / kRate, ratio);
    last = at;
  }
}

// The share of each pitch class in a stretch: the amplitude at every semitone from C2 to C7, at
// its fundamental, summed by class.
void printChroma(const std::vector<float>& s, size_t begin) {
  std::vector<double> powers = semitonePowers(s, begin);
  std::vector<double> classes(12, 0.0);
  double total = 0;
  for (size_t b = 0; b < powers.size(); ++b) {
    classes[(kLowMidi + b) % 12] += std::sqrt(powers[b]);
    total += std::sqrt(powers[b]);
  }
  for (double c : classes) std::printf("%.3f ", total > 0 ? c / total : 0.0);
  std::printf("\n");
}

// The amplitude-weighted mean frequency from 20 Hz to 16 kHz of a stretch.
double spectralCentroid(const std::vector<float>& s, size_t begin, size_t end) {
  return plectrum::spectrum::spectralCentroid(s, begin, end, kRate, 20.0, 16000.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[2]) == "--track") {
    printTrack(readMono(argv[1]), std::atof(argv[3]), std::atof(argv[4]));
    return 0;
  }
  if (argc == 4 && std::string(argv[2]) == "--attacks") {
    printAttacks(readMono(argv[1]), std::atof(argv[3]));
    return 0;
  }
  if (argc == 4 && std::string(argv[2]) == "--chroma") {
    printChroma(readMono(argv[1]), static_cast<size_t>(std::atof(argv[3]) * kRate));
    return 0;
  }
  if (argc == 5 && std::string(argv[2]) == "--centroid") {
    std::vector<float> s = readMono(argv[1]);
    size_t begin = std::min(s.size(), static_cast<size_t>(std::atof(argv[3]) * kRate));
    size_t end = std::min(s.size(), begin + static_cast<size_t>(std::atof(argv[4]) * kRate));
    std::printf("rms %.6f centroid %.1f\n", rms(s, begin, end), spectralCentroid(s, begin, end));
    return 0;
  }
  if (argc == 3 && std::string(argv[2]) == "--notes") {
    printNewNotes(readMono(argv[1]));
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: %s FILE START LENGTH | FILE --onsets THRESHOLD | FILE --notes | "
                 "FILE --track START LENGTH | FILE --attacks THRESHOLD | FILE --chroma START | "
                 "FILE --centroid START LENGTH\n",
                 argv[0]);
    return 2;
  }
  std::vector<float> samples = readMono(argv[1]);
  if (std::string(argv[2]) == "--onsets") {
    // A sound starts when the level rises past the threshold after having fallen well below
    // it, so the wobble of a decaying note is not taken for a new one.
    double threshold = std::atof(argv[3]);
    const size_t window = kRate / 100;
    bool sounding = false;
    for (size_t i = 0; i + window <= samples.size(); i += window) {
      double level = rms(samples, i, i + window);
      if (!sounding && level > threshold) {
        std::printf("%.3f\n", static_cast<double>(i) / kRate);
        sounding = true;
      } else if (sounding && level < threshold * 0.25) {
        sounding = false;
      }
    }
    return 0;
  }
  size_t begin = static_cast<size_t>(std::atof(argv[2]) * kRate);
  size_t end = std::min(samples.size(), begin + static_cast<size_t>(std::atof(argv[3]) * kRate));
  if (begin >= end) {
    std::printf("rms 0 f0 0\n");
    return 0;
  }
  std::printf("rms %.5f f0 %.2f\n", rms(samples, begin, end), fundamental(samples, begin, end));
  return 0;
}
