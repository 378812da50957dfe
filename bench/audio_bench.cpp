// The audio engine's costs: mixing one 256-frame device buffer (5.3 ms of sound) with 6, 60
// and all 438 voices playing, steady or with every gain ramping; and rendering the whole
// sample bank from the SoundFont or the built-in synthesiser.
#include <benchmark/benchmark.h>

#include <array>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio_listening.h"

namespace plectrum::desktop {
namespace {

// Starts the voices a few at a time, one buffer apart, so that even voices sharing a pitch's
// sample read it at different places, as in real play.
void playVoicesStaggered(AudioEngine& engine, int count, float* buffer) {
  for (int i = 0; i < count; ++i) {
    engine.voice(stringOfVoice(i), noteOfVoice(i))->play();
    if (i % 7 == 6) engine.mixOffline(buffer, kBlockFrames);
  }
}

// range(0): playing voices; range(1): 1 when every voice's volume changes before each buffer,
// as during attacks and releases.
void BM_MixBuffer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const bool ramping = state.range(1) != 0;
  auto engine = listening::readyEngine(false);
  std::array<float, kBlockFrames * kChannels> buffer{};
  playVoicesStaggered(*engine, voices, buffer.data());
  int blocks = 0;
  for (auto _ : state) {
    if (ramping) {
      float volume = (blocks & 1) ? 0.9f : 1.0f;
      for (int i = 0; i < voices; ++i)
        engine->voice(stringOfVoice(i), noteOfVoice(i))->setVolume(volume);
    }
    engine->mixOffline(buffer.data(), kBlockFrames);
    benchmark::DoNotOptimize(buffer.data());
    // Samples last three seconds (562 buffers): start them again before any runs out.
    if (++blocks == 450) {
      state.PauseTiming();
      playVoicesStaggered(*engine, voices, buffer.data());
      blocks = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MixBuffer)
    ->ArgsProduct({{6, 60, kVoiceCount}, {0, 1}})
    ->ArgNames({"voices", "ramping"})
    ->Unit(benchmark::kMicrosecond);

// range(0): 1 for the SoundFont, 0 for the built-in synthesiser; range(1): rendering threads.
void BM_RenderSampleBank(benchmark::State& state) {
  const bool soundFont = state.range(0) != 0;
  if (soundFont && !listening::defaultSoundFontPresent()) {
    state.SkipWithError("no General MIDI SoundFont installed");
    return;
  }
  for (auto _ : state) {
    AudioEngine engine(AudioOptions{.useSoundFont = soundFont,
                                    .useDevice = false,
                                    .renderThreads = static_cast<int>(state.range(1))});
    engine.startSampleRendering();
    engine.waitForSamples();
  }
}
BENCHMARK(BM_RenderSampleBank)
    ->ArgsProduct({{1, 0}, {1, 4}})
    ->ArgNames({"soundfont", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// How long a change of guitar takes to be heard: the new set rendered in tune and matched in
// level, while the old one plays on. range(0): the guitar chosen after the steel string.
void BM_SwitchGuitar(benchmark::State& state) {
  if (!listening::defaultSoundFontPresent()) {
    state.SkipWithError("no General MIDI SoundFont installed");
    return;
  }
  const auto guitar = static_cast<GuitarChoice>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = listening::readyEngine(true);
    state.ResumeTiming();
    engine->chooseGuitar(guitar);
    engine->waitForGuitar(guitar);
  }
}
BENCHMARK(BM_SwitchGuitar)
    ->Arg(static_cast<int>(GuitarChoice::kNylon))
    ->Arg(static_cast<int>(GuitarChoice::kOverdriven))
    ->ArgName("guitar")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace plectrum::desktop
