// Karplus-Strong guitar string. The loop holds an integer delay, a one-zero low-pass (the
// string's frequency-dependent loss) and a first-order all-pass for the fractional rest of the
// period, so every pitch is in tune. The excitation is one period of filtered noise
// with the notch of a pick struck near the bridge; a short click marks the pick; two body
// resonances give the wooden tone. The nylon voice plucks further from the bridge with a softer,
// darker string that rings for less time.
#include "engine/pluck_synth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "engine/audio_format.h"

namespace plectrum::engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxLoopGain = 0.9995;
constexpr int kClickFrames = 96;

// What sets one string material apart from another.
struct Timbre {
  double pickPosition;  // fraction of the string from the bridge
  double softness;      // low-pass of the pick's noise burst, 0 (bright) .. 1
  double darkness;      // the loop low-pass at the low E, 0 .. 0.5 (darkest)
  double ringSeconds;   // the low E's fundamental falls by 60 dB in this time
  float clickLevel;     // the pick leaving the string
};

constexpr Timbre kSteelTimbre{0.13, 0.0, 0.5, 6.0, 0.15f};
constexpr Timbre kNylonTimbre{0.3, 0.25, 0.5, 3.5, 0.04f};

// Small deterministic noise source (xorshift), uniform in [-1, 1].
class Noise {
 public:
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
  }

 private:
  uint32_t state_ = 0x9e3779b9u;
};

// Two-pole resonator (band-pass, unity peak gain) for the body.
class Resonator {
 public:
  Resonator(double hz, double q) {
    double w = 2.0 * kPi * hz / kSampleRate;
    double r = 1.0 - w / (2.0 * q);
    a1_ = 2.0 * r * std::cos(w);
    a2_ = -r * r;
    gain_ = 1.0 - r;
  }
  float process(float x) {
    double y = gain_ * (x - x2_) + a1_ * y1_ + a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double a1_, a2_, gain_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One period of noise, softened for low notes, with the pick-position notch and no DC.
std::vector<float> excitation(double period, const Timbre& timbre, Noise& noise) {
  int length = static_cast<int>(period);
  std::vector<float> burst(length);
  float smooth = 0.0f;
  float softness =
      static_cast<float>(std::min(std::clamp(period / 700.0, 0.3, 0.85) + timbre.softness, 0.95));
  for (float& v : burst) v = smooth = softness * smooth + (1.0f - softness) * noise.next();
  int notch = std::max(1, static_cast<int>(std::lround(timbre.pickPosition * period)));
  std::vector<float> picked(length);
  for (int i = 0; i < length; ++i) picked[i] = burst[i] - (i >= notch ? burst[i - notch] : 0.0f);
  double mean = 0.0;
  for (float v : picked) mean += v;
  mean /= length;
  for (float& v : picked) v -= static_cast<float>(mean);
  return picked;
}

// Phase delay, in samples, of the loop's one-zero low-pass (1 - s) + s z^-1 at w radians.
double lowPassDelay(double s, double w) {
  return std::atan2(s * std::sin(w), (1.0 - s) + s * std::cos(w)) / w;
}

double lowPassGain(double s, double w) {
  return std::abs(std::complex<double>(1.0 - s + s * std::cos(w), -s * std::sin(w)));
}

class PluckSynth : public NoteRenderer {
 public:
  explicit PluckSynth(const Timbre& timbre) : timbre_(timbre) {}

  // The synthesiser plucks alike at every velocity: the sample bank's touch filter darkens the
  // softer strikes, with a tone that meets the default one's as the string rings.
  std::vector<float> render(int midiNote, double cents, int /*velocity*/, int frames) override {
    double hz = frequencyOfMidiNote(midiNote) * std::pow(2.0, cents / 1200.0);
    double period = kSampleRate / hz;
    double w = 2.0 * kPi / period;
    // Low strings lose their overtones quickly (a dark low-pass); treble strings ring brighter.
    double smoothing = std::clamp(timbre_.darkness * std::pow(hz / 82.4, -0.3), 0.15, 0.5);
    // Integer delay plus the low-pass's delay plus an all-pass fraction in [0.1, 1.1).
    double shaping = lowPassDelay(smoothing, w);
    int delay = static_cast<int>(std::floor(period - shaping - 0.1));
    double fraction = period - shaping - delay;
    double allpass = (1.0 - fraction) / (1.0 + fraction);
    // The fundamental falls by 60 dB in six seconds on the low E, faster higher up. The loop's
    // gain stays below 1 at every frequency, so the string cannot build up.
    double ringSeconds =
        std::clamp(timbre_.ringSeconds * std::pow(hz / 82.4, -0.4), 1.2, timbre_.ringSeconds);
    double loop = std::min(std::pow(0.001, 1.0 / (hz * ringSeconds)) / lowPassGain(smoothing, w),
                           kMaxLoopGain);
    return pluck(period, delay, smoothing, allpass, loop, frames);
  }

 private:
  std::vector<float> pluck(double period, int delay, double smoothing, double allpass, double loop,
                           int total) const {
    Noise noise;
    std::vector<float> pick = excitation(period, timbre_, noise);
    std::vector<float> out(total);
    std::vector<float> line(delay, 0.0f);  // circular history of the string
    int head = 0;
    float last = 0.0f, apIn = 0.0f, apOut = 0.0f;
    const float a = static_cast<float>(1.0 - smoothing), b = static_cast<float>(smoothing);
    const float c = static_cast<float>(allpass), g = static_cast<float>(loop);
    Resonator top(105.0, 4.0), air(210.0, 5.0);
    float click = 0.0f;
    for (int n = 0; n < total; ++n) {
      float delayed = line[head];
      float smoothed = a * delayed + b * last;
      last = delayed;
      float shifted = c * (smoothed - apOut) + apIn;
      apIn = smoothed;
      apOut = shifted;
      float string = (n < static_cast<int>(pick.size()) ? pick[n] : 0.0f) + g * shifted;
      line[head] = string;
      head = (head + 1) % delay;
      // The pick leaving the string: a brief, slightly muffled tick.
      if (n < kClickFrames)
        click = 0.5f * click + timbre_.clickLevel * noise.next() * std::exp(-n / 24.0f);
      else
        click *= 0.5f;
      out[n] = string + 0.6f * top.process(string) + 0.4f * air.process(string) + click;
    }
    return out;
  }

  Timbre timbre_;
};

}  // namespace

std::unique_ptr<NoteRenderer> makePluckSynth(PluckVoice voice) {
  return std::make_unique<PluckSynth>(voice == PluckVoice::kNylon ? kNylonTimbre : kSteelTimbre);
}

}  // namespace plectrum::engine
