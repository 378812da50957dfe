// The plugin's costs beside the desktop's mixer in the same run: one 256-frame block of the
// plugin's instrument with 6, 60 and all 438 voices sounding (the reference: the desktop
// engine's mixOffline with as many voices); one LV2 run() of 256 frames through lilv with six
// notes; and an offline render of ten seconds of six-voice playing through the LV2 bundle, with
// how many times faster than real time it ran.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/audio_listening.h"
#include "engine/audio_format.h"
#include "engine/midi_messages.h"
#include "plugin/guitar_instrument.h"
#include "plugin/lv2_host.h"

namespace plectrum {
namespace {

constexpr int kBlock = engine::kBlockFrames;

std::string bundleParent() {
  const char* dir = std::getenv("PLECTRUM_LV2_BUNDLE_PARENT");
  return dir ? dir : PLECTRUM_LV2_BUNDLE_PARENT_DEFAULT;
}

using Clock = std::chrono::steady_clock;

// Times the blocks themselves, leaving out the pauses that start notes again, and gives their
// mean as a share of the 5.33 ms of sound a block makes, in percent.
class BlockTimer {
 public:
  void start() { from_ = Clock::now(); }
  void stop() { spent_ += Clock::now() - from_; }
  double sharePercent(int64_t blocks) const {
    const double perBlock = std::chrono::duration<double>(spent_).count() / blocks;
    return 100.0 * perBlock * engine::kSampleRate / kBlock;
  }

 private:
  Clock::time_point from_;
  Clock::duration spent_{};
};

// Starts `count` live notes, a few per block, so voices that share a pitch's sample read it at
// different places.
void startLiveNotes(plugin::GuitarInstrument& instrument, int count, float* left, float* right) {
  for (int i = 0; i < count; ++i) {
    instrument.liveNotes().start(engine::stringOfVoice(i), engine::noteOfVoice(i), 1.0f, 0);
    if (i % 7 == 6) instrument.render(left, right, kBlock);
  }
}

// range(0): voices sounding. The block's budget is 5.33 ms.
void BM_PluginBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  plugin::GuitarInstrument instrument("", GuitarChoice::kSteel);
  std::array<float, kBlock> left{}, right{};
  startLiveNotes(instrument, voices, left.data(), right.data());
  int blocks = 0;
  BlockTimer timer;
  timer.start();
  for (auto _ : state) {
    instrument.render(left.data(), right.data(), kBlock);
    benchmark::DoNotOptimize(left.data());
    // The notes' envelopes hold; samples last about three seconds: start them again in time.
    if (++blocks == 450) {
      timer.stop();
      state.PauseTiming();
      startLiveNotes(instrument, voices, left.data(), right.data());
      blocks = 0;
      state.ResumeTiming();
      timer.start();
    }
  }
  timer.stop();
  state.counters["block_share_%"] = timer.sharePercent(state.iterations());
}
BENCHMARK(BM_PluginBlock)
    ->Arg(6)
    ->Arg(60)
    ->Arg(engine::kVoiceCount)
    ->ArgName("voices")
    ->Unit(benchmark::kMicrosecond);

// The reference in the same run: the desktop program's mixer with as many voices.
void BM_DesktopMixBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  auto engine = desktop::listening::readyEngine(true);
  std::array<float, kBlock * engine::kChannels> buffer{};
  auto start = [&] {
    for (int i = 0; i < voices; ++i) {
      engine->voice(engine::stringOfVoice(i), engine::noteOfVoice(i))->play();
      if (i % 7 == 6) engine->mixOffline(buffer.data(), kBlock);
    }
  };
  start();
  int blocks = 0;
  BlockTimer timer;
  timer.start();
  for (auto _ : state) {
    engine->mixOffline(buffer.data(), kBlock);
    benchmark::DoNotOptimize(buffer.data());
    if (++blocks == 450) {
      timer.stop();
      state.PauseTiming();
      start();
      blocks = 0;
      state.ResumeTiming();
      timer.start();
    }
  }
  timer.stop();
  state.counters["block_share_%"] = timer.sharePercent(state.iterations());
}
BENCHMARK(BM_DesktopMixBlock)
    ->Arg(6)
    ->Arg(60)
    ->Arg(engine::kVoiceCount)
    ->ArgName("voices")
    ->Unit(benchmark::kMicrosecond);

// Six notes, one per string, struck again every half second: what a strummed part asks.
std::vector<plugin_test::TimedMidi> sixVoicePart(int64_t frames) {
  static constexpr int kChord[] = {40, 45, 50, 55, 59, 64};
  std::vector<plugin_test::TimedMidi> events;
  for (int64_t at = 0; at < frames; at += engine::kSampleRate / 2)
    for (int i = 0; i < 6; ++i)
      events.push_back({at + 240 * i, engine::noteOnMessage(1, kChord[i] + (at / 24000) % 3, 100)});
  return events;
}

// One LV2 run() of a block through lilv, six notes sounding.
void BM_Lv2Run(benchmark::State& state) {
  plugin_test::Lv2Host host(bundleParent());
  const int64_t frames = 10 * engine::kSampleRate;
  const auto events = sixVoicePart(frames);
  host.render(events, engine::kSampleRate);  // the six notes ring
  for (auto _ : state) {
    benchmark::DoNotOptimize(host.render({}, kBlock).left.data());
  }
}
BENCHMARK(BM_Lv2Run)->Unit(benchmark::kMicrosecond);

// Ten seconds of the six-voice part rendered offline through the bundle, blocks of 1024 frames
// as offline hosts use; counter times_real_time: seconds of sound per second taken.
void BM_Lv2OfflineRender(benchmark::State& state) {
  plugin_test::Lv2Host host(bundleParent());
  const int64_t frames = 10 * engine::kSampleRate;
  const auto events = sixVoicePart(frames);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(host.render(events, frames, 1024).left.data());
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["times_real_time"] = 10.0 * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_Lv2OfflineRender)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace plectrum
