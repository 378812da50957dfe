// The offline LV2 host as a command, for measurements beside the desktop program:
//
//   plugin_lv2_render render OUT.wav STEP...   STEP: on NOTE VELOCITY | off NOTE | wait MS
//       plays the steps through the bundle (PLECTRUM_LV2_BUNDLE_PARENT) into a WAV file, then
//       two seconds more for the last note to ring out.
//   plugin_lv2_render compare A.wav B.wav
//       finds each note's onset in both (sound after a quarter second of silence), aligns the
//       pairs to the frame and prints the correlation and the level difference of each note's
//       first second, then the lowest correlation.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio_format.h"
#include "engine/midi_messages.h"
#include "lv2_host.h"
#include "sound_checks.h"

namespace plectrum::plugin_test {
namespace {

constexpr int64_t kRate = engine::kSampleRate;

int render(const std::string& out, const std::vector<std::string>& steps) {
  std::vector<TimedMidi> events;
  int64_t frame = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    auto number = [&](size_t k) { return std::atoi(steps.at(i + k).c_str()); };
    if (steps[i] == "on") {
      events.push_back({frame, engine::noteOnMessage(1, number(1), number(2))});
      i += 2;
    } else if (steps[i] == "off") {
      events.push_back({frame, engine::noteOffMessage(1, number(1))});
      i += 1;
    } else if (steps[i] == "wait") {
      frame += number(1) * kRate / 1000;
      i += 1;
    } else {
      std::fprintf(stderr, "plugin_lv2_render: unknown step %s\n", steps[i].c_str());
      return 2;
    }
  }
  const char* bundles = std::getenv("PLECTRUM_LV2_BUNDLE_PARENT");
  Lv2Host host(bundles ? bundles : "");
  if (!host.instantiated()) return 1;
  Lv2Host::writeWav(out, host.render(events, frame + 2 * kRate));
  return 0;
}

// Frames where a note begins: sound above the threshold after a quarter second below it.
std::vector<size_t> onsets(const std::vector<float>& sound) {
  constexpr float kThreshold = 1e-3f;
  std::vector<size_t> found;
  size_t quiet = kRate;  // the start counts as silence
  for (size_t i = 0; i < sound.size(); ++i) {
    if (std::fabs(sound[i]) < kThreshold) {
      ++quiet;
      continue;
    }
    if (quiet >= kRate / 4) found.push_back(i);
    quiet = 0;
  }
  return found;
}

std::vector<float> stretch(const std::vector<float>& sound, size_t from, size_t count) {
  std::vector<float> part(count, 0.0f);
  for (size_t i = 0; i < count && from + i < sound.size(); ++i) part[i] = sound[from + i];
  return part;
}

int compare(const std::string& a, const std::string& b) {
  const Stereo first = Lv2Host::readWav(a), second = Lv2Host::readWav(b);
  const std::vector<float> monoA = monoOf(first.left, first.right);
  const std::vector<float> monoB = monoOf(second.left, second.right);
  const std::vector<size_t> notesA = onsets(monoA), notesB = onsets(monoB);
  if (notesA.empty() || notesA.size() != notesB.size()) {
    std::fprintf(stderr, "plugin_lv2_render: %zu notes in %s, %zu in %s\n", notesA.size(),
                 a.c_str(), notesB.size(), b.c_str());
    return 1;
  }
  double lowest = 1.0;
  for (size_t n = 0; n < notesA.size(); ++n) {
    // The onsets found by threshold may differ by a few frames; take the best shift near them.
    const std::vector<float> partA = stretch(monoA, notesA[n], kRate);
    double best = -1.0;
    std::vector<float> bestB;
    for (int shift = -256; shift <= 256; ++shift) {
      const auto from = static_cast<int64_t>(notesB[n]) + shift;
      if (from < 0) continue;
      std::vector<float> partB = stretch(monoB, static_cast<size_t>(from), kRate);
      const double alike = correlation(partA, partB);
      if (alike > best) {
        best = alike;
        bestB = std::move(partB);
      }
    }
    // Correlation does not see loudness: the level difference says whether velocities agree.
    const double levelDb = 20 * std::log10(rms(partA, 0, kRate) / rms(bestB, 0, kRate));
    std::printf("note %zu at %.3f s / %.3f s: correlation %.6f, level %+.2f dB\n", n + 1,
                static_cast<double>(notesA[n]) / kRate, static_cast<double>(notesB[n]) / kRate,
                best, levelDb);
    lowest = std::min(lowest, best);
  }
  std::printf("lowest correlation %.6f over %zu notes\n", lowest, notesA.size());
  return 0;
}

}  // namespace
}  // namespace plectrum::plugin_test

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "render" && argc > 2)
    return plectrum::plugin_test::render(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  if (mode == "compare" && argc == 4) return plectrum::plugin_test::compare(argv[2], argv[3]);
  std::fprintf(stderr, "usage: %s render OUT.wav STEP... | compare A.wav B.wav\n", argv[0]);
  return 2;
}
