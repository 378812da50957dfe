// Reads audio the program recorded through SDL's disk driver (32-bit float, stereo, 48 kHz) and
// reports, for a stretch of it, the loudness and the fundamental frequency, so end-to-end tests
// can hear what the program played.
//
//   e2e_audio_probe FILE START_SECONDS LENGTH_SECONDS   prints "rms R f0 F"
//   e2e_audio_probe FILE --onsets THRESHOLD             prints the start second of each sound
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE START LENGTH | FILE --onsets THRESHOLD\n", argv[0]);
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
