// The audio engine's costs: mixing one 256-frame device buffer (5.3 ms of sound) with 6, 60
// and all 438 voices playing, steady or with every gain ramping, at their own pitch or bent, or
// struck at velocities across the sample layers; all
// 438 voices mixed on time, buffer after buffer, on two busy cores, for each device buffer size;
// and rendering the whole sample bank from the SoundFont or the built-in synthesiser.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio/audio_thread_priority.h"
#include "desktop/audio_listening.h"

namespace plectrum::desktop {
namespace {

// Starts the voices a few at a time, one buffer apart, so that even voices sharing a pitch's
// sample read it at different places, as in real play.
void playVoicesStaggered(AudioEngine& engine, int count, float* buffer) {
  for (int i = 0; i < count; ++i) {
    engine.voice(engine::stringOfVoice(i), engine::noteOfVoice(i))->play();
    if (i % 7 == 6) engine.mixOffline(buffer, engine::kBlockFrames);
  }
}

// Mixes buffer after buffer of `voices` voices, started a few at a time; with `ramping`, every
// voice's volume changes before each buffer, as during attacks and releases.
void mixBuffers(benchmark::State& state, AudioEngine& engine, int voices, bool ramping) {
  std::array<float, engine::kBlockFrames * engine::kChannels> buffer{};
  playVoicesStaggered(engine, voices, buffer.data());
  int blocks = 0;
  for (auto _ : state) {
    if (ramping) {
      float volume = (blocks & 1) ? 0.9f : 1.0f;
      for (int i = 0; i < voices; ++i)
        engine.voice(engine::stringOfVoice(i), engine::noteOfVoice(i))->setVolume(volume);
    }
    engine.mixOffline(buffer.data(), engine::kBlockFrames);
    benchmark::DoNotOptimize(buffer.data());
    // Samples last three seconds (562 buffers): start them again before any runs out.
    if (++blocks == 450) {
      state.PauseTiming();
      playVoicesStaggered(engine, voices, buffer.data());
      blocks = 0;
      state.ResumeTiming();
    }
  }
}

// range(0): playing voices; range(1): 1 when every voice's volume changes before each buffer.
void BM_MixBuffer(benchmark::State& state) {
  auto engine = listening::readyEngine(false);
  mixBuffers(state, *engine, static_cast<int>(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_MixBuffer)
    ->ArgsProduct({{6, 60, engine::kVoiceCount}, {0, 1}})
    ->ArgNames({"voices", "ramping"})
    ->Unit(benchmark::kMicrosecond);

// As BM_MixBuffer with the voices struck at velocities across every layer, each layer's own
// start handing over to the default layer's frames within the loop.
void BM_MixBufferLayered(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  auto engine = listening::readyEngine(false);
  engine->waitForSampleLayers();
  constexpr int kVelocities[] = {30, 64, kDefaultVelocity, 127};
  for (int i = 0; i < voices; ++i) {
    engine->voice(engine::stringOfVoice(i), engine::noteOfVoice(i))
        ->setVelocity(kVelocities[i % 4]);
  }
  mixBuffers(state, *engine, voices, false);
}
BENCHMARK(BM_MixBufferLayered)
    ->Arg(engine::kVoiceCount)
    ->ArgName("voices")
    ->Unit(benchmark::kMicrosecond);

// As BM_MixBuffer with every voice reading its sample at a moving rate: range(1) 0 holds a bend
// of two semitones, 1 moves every voice's bend before each buffer, as a vibrato does.
void BM_MixBufferBent(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  auto engine = listening::readyEngine(false);
  std::array<float, engine::kBlockFrames * engine::kChannels> buffer{};
  auto bendAll = [&](float semitones) {
    for (int i = 0; i < voices; ++i)
      engine->voice(engine::stringOfVoice(i), engine::noteOfVoice(i))->setPitchBend(semitones);
  };
  playVoicesStaggered(*engine, voices, buffer.data());
  bendAll(2.0f);
  int blocks = 0;
  for (auto _ : state) {
    if (moving) bendAll((blocks & 1) ? 1.8f : 2.0f);
    engine->mixOffline(buffer.data(), engine::kBlockFrames);
    benchmark::DoNotOptimize(buffer.data());
    // Bent up, the samples run out sooner (in 500 buffers): start them again before.
    if (++blocks == 400) {
      state.PauseTiming();
      playVoicesStaggered(*engine, voices, buffer.data());
      bendAll(2.0f);
      blocks = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MixBufferBent)
    ->ArgsProduct({{6, 60, engine::kVoiceCount}, {0, 1}})
    ->ArgNames({"voices", "moving"})
    ->Unit(benchmark::kMicrosecond);

// Keeps the calling thread on the first two CPUs, as on a two-core machine.
void useTwoCores() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  CPU_SET(0, &cpus);
  CPU_SET(1, &cpus);
  pthread_setaffinity_np(pthread_self(), sizeof(cpus), &cpus);
}

// A device's audio thread on two cores that two busy threads (a software renderer drawing)
// keep loaded: every buffer period it mixes all 438 voices into a buffer of range(0) frames.
// A buffer is late, as the device counts it, when its mixing outlasts its period or the thread
// woke more than two periods after the last buffer. range(1): 1 raises the thread as the
// program raises its audio thread (counter `priority`: 2 real-time, 1 nice, 0 neither), 0
// leaves it an ordinary thread. Counters: late buffers over 3 s of sound, and the worst
// lateness of a wake-up in ms.
void BM_PacedMix(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int frames = static_cast<int>(state.range(0));
  auto engine = listening::readyEngine(false);
  std::vector<float> buffer(static_cast<size_t>(std::max(frames, engine::kBlockFrames)) *
                            engine::kChannels);
  playVoicesStaggered(*engine, engine::kVoiceCount, buffer.data());
  std::atomic<bool> loading{true};
  std::vector<std::thread> load;
  for (int i = 0; i < 2; ++i) {
    load.emplace_back([&] {
      useTwoCores();
      while (loading.load(std::memory_order_relaxed)) benchmark::DoNotOptimize(i);
    });
  }
  const auto period = std::chrono::nanoseconds(1000000000LL * frames / engine::kSampleRate);
  const int buffers = 3 * engine::kSampleRate / frames;
  int late = 0;
  double worstMs = 0;
  for (auto _ : state) {
    std::thread device([&] {
      useTwoCores();
      AudioThreadPriority granted = AudioThreadPriority::kNormal;
      if (state.range(1) == 1) granted = raiseAudioThreadPriority();
      state.counters["priority"] = static_cast<double>(granted);
      Clock::time_point due = Clock::now(), last = due;
      for (int b = 0; b < buffers; ++b) {
        std::this_thread::sleep_until(due);
        Clock::time_point start = Clock::now();
        engine->mixOffline(buffer.data(), frames);
        Clock::time_point end = Clock::now();
        if (b > 0 && (end - start > period || start - last > 2 * period)) ++late;
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(start - due).count());
        last = start;
        due += period;
        if (b % 200 == 199) playVoicesStaggered(*engine, engine::kVoiceCount, buffer.data());
      }
    });
    device.join();
  }
  loading = false;
  for (std::thread& t : load) t.join();
  state.counters["late_buffers"] = late;
  state.counters["worst_wake_ms"] = worstMs;
}
BENCHMARK(BM_PacedMix)
    ->ArgsProduct({benchmark::CreateRange(kSmallestDeviceBuffer, kLargestDeviceBuffer, 2), {0, 1}})
    ->ArgNames({"frames", "raised"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// range(0): 1 for the SoundFont, 0 for the built-in synthesiser; range(1): rendering threads;
// range(2): 0 until the default layer is heard (what start-up waits for), 1 until every
// velocity layer is.
void BM_RenderSampleBank(benchmark::State& state) {
  const bool soundFont = state.range(0) != 0;
  if (soundFont && !listening::defaultSoundFontPresent()) {
    state.SkipWithError("no General MIDI SoundFont installed");
    return;
  }
  for (auto _ : state) {
    auto engine = std::make_unique<AudioEngine>(
        AudioOptions{.useSoundFont = soundFont,
                     .useDevice = false,
                     .renderThreads = static_cast<int>(state.range(1))});
    engine->startSampleRendering();
    engine->waitForSamples();
    if (state.range(2) != 0) engine->waitForSampleLayers();
    // Not the ending: it waits for the layers' renderers, which start-up does not.
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RenderSampleBank)
    ->ArgsProduct({{1, 0}, {1, 4}, {0, 1}})
    ->ArgNames({"soundfont", "threads", "layers"})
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
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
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
