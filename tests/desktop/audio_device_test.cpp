// The SDL output path on SDL's file-writing `disk` driver and its `dummy` driver, and the
// silent fallback when no device opens.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio/audio_thread_priority.h"
#include "desktop/audio_listening.h"

namespace plectrum::desktop {
namespace {

std::vector<float> readFloats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<float> floats(bytes.size() / sizeof(float));
  std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
  return floats;
}

// Waits up to five seconds for the device's callback to mix a voice's latest play().
bool mixedSoon(const AudioEngine& engine, int stringId, int noteId) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!engine.firstMixedAfterPlay(stringId, noteId) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return engine.firstMixedAfterPlay(stringId, noteId).has_value();
}

TEST(AudioDevice, DiskDriverRecordsAPlayedNote) {
  auto file = std::filesystem::temp_directory_path() /
              ("plectrum_audio_" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    auto engine = listening::readyEngine(false, true);
    ASSERT_TRUE(engine->openDevice());
    AudioVoice& voice = *engine->voice(1, 28);
    voice.setVolume(1.0f);
    voice.play();
    // The disk driver paces itself like a sound card; a few hundred milliseconds is plenty.
    EXPECT_TRUE(mixedSoon(*engine, 1, 28)) << "the callback never mixed the note";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine->closeDevice();
  }
  std::vector<float> recorded = readFloats(file);
  std::filesystem::remove(file);
  EXPECT_GT(recorded.size(), size_t{engine::kSampleRate / 10 * engine::kChannels});
  EXPECT_GT(listening::peak(recorded), 0.05f);
  EXPECT_LE(listening::peak(recorded), 1.0f);
}

// The disk driver writes whole device buffers, so the recording's length shows the size asked.
TEST(AudioDevice, OpensWithTheBufferSizeAsked) {
  auto file = std::filesystem::temp_directory_path() /
              ("plectrum_buffer_" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  for (int frames : {kSmallestDeviceBuffer, kRealTimeThreadBuffer, kOrdinaryThreadBuffer,
                     kLargestDeviceBuffer}) {
    {
      AudioEngine engine(AudioOptions{.useSoundFont = false, .deviceBufferFrames = frames});
      ASSERT_TRUE(engine.openDevice());
      EXPECT_EQ(engine.deviceBufferFrames(), frames);
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      engine.closeDevice();
    }
    auto bytes = std::filesystem::file_size(file);
    std::filesystem::remove(file);
    size_t bufferBytes = size_t(frames) * engine::kChannels * sizeof(float);
    EXPECT_GT(bytes, 0u) << frames;
    EXPECT_EQ(bytes % bufferBytes, 0u) << frames << " frames: " << bytes << " bytes";
  }
  EXPECT_TRUE(validDeviceBuffer(128));
  for (int wrong : {0, 32, 100, 4096, -256}) EXPECT_FALSE(validDeviceBuffer(wrong)) << wrong;
}

// The default buffer and the audio thread's priority follow what the system allows: the
// smaller buffer only where the thread that mixes it gets its real-time slot.
TEST(AudioDevice, DefaultBufferFollowsTheAudioThreadsPriority) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto engine = listening::readyEngine(false, true);
  ASSERT_TRUE(engine->openDevice());
  engine->voice(2, 30)->play();
  ASSERT_TRUE(mixedSoon(*engine, 2, 30));
  bool realTime = realTimeAllowed();
  EXPECT_EQ(engine->deviceBufferFrames(), realTime ? kRealTimeThreadBuffer : kOrdinaryThreadBuffer);
  EXPECT_EQ(engine->audioThreadPriority() == AudioThreadPriority::kRealTime, realTime);
}

TEST(AudioDevice, DummyDriverOpensAndCloses) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine engine(AudioOptions{.useSoundFont = false});
  EXPECT_TRUE(engine.openDevice());
  EXPECT_TRUE(engine.deviceOpen());
  engine.closeDevice();
  EXPECT_FALSE(engine.deviceOpen());
}

// The controller's calls race the callback all the time; the shared state is only atomics.
// (Most telling under ThreadSanitizer.)
TEST(AudioDevice, VoicesDrivenWhileTheCallbackMixes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto engine = listening::readyEngine(false, true);
  ASSERT_TRUE(engine->openDevice());
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  for (int round = 0; std::chrono::steady_clock::now() < until; ++round) {
    for (int i = round % 7; i < engine::kVoiceCount; i += 7) {
      AudioVoice& voice = *engine->voice(engine::stringOfVoice(i), engine::noteOfVoice(i));
      voice.setVolume(0.1f * (round % 10));
      if (round % 3 == 2)
        voice.stop();
      else
        voice.play();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  engine->voice(6, 50)->play();
  EXPECT_TRUE(mixedSoon(*engine, 6, 50));
}

// What the raise reports is what the kernel holds for that thread, and only that thread moved
// (the thread that opened the device draws the frames and must stay an ordinary thread).
TEST(AudioThreadPriority, ReportsWhatTheKernelGrantedToThatThreadOnly) {
  auto niceOf = [](long thread) { return getpriority(PRIO_PROCESS, static_cast<id_t>(thread)); };
  long mainThread = syscall(SYS_gettid);
  int mainNice = niceOf(mainThread);
  int mainPolicy = sched_getscheduler(0);
  AudioThreadPriority granted = AudioThreadPriority::kNormal;
  int policy = -1, nice = 0;
  std::thread([&] {
    int before = niceOf(syscall(SYS_gettid));
    granted = raiseAudioThreadPriority();
    policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    nice = niceOf(syscall(SYS_gettid)) - before;
  }).join();
  switch (granted) {
    case AudioThreadPriority::kRealTime:
      EXPECT_EQ(policy, SCHED_FIFO);
      break;
    case AudioThreadPriority::kRaisedNice:
      EXPECT_EQ(policy, SCHED_OTHER);
      EXPECT_LT(nice, 0);
      break;
    case AudioThreadPriority::kNormal:
      EXPECT_EQ(policy, SCHED_OTHER);
      EXPECT_EQ(nice, 0);
      break;
  }
  EXPECT_EQ(niceOf(mainThread), mainNice);
  EXPECT_EQ(sched_getscheduler(0), mainPolicy);
  EXPECT_STRNE(describe(granted), "");
}

TEST(AudioDevice, NoDeviceSaysSoOnceAndRunsSilent) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  AudioEngine engine(AudioOptions{.useSoundFont = false});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(engine.openDevice());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("plectrum: no audio device (", 0), 0u) << said;
  EXPECT_NE(said.find("); running silent\n"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  engine.voice(1, 16)->play();  // the controller keeps playing into the void
}

TEST(AudioDevice, TurnedOffOpensNothingAndSaysNothing) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine engine(AudioOptions{.useSoundFont = false, .useDevice = false});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(engine.openDevice());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(SampleBankSource, MissingSoundFontFallsBackToTheBuiltInGuitarWithOneLine) {
  AudioEngine engine(AudioOptions{.soundFontPath = "/nonexistent/guitar.sf2", .useDevice = false});
  testing::internal::CaptureStderr();
  engine.startSampleRendering();
  engine.waitForSamples();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.sampleSource(), engine::SampleSource::kBuiltIn);
  EXPECT_EQ(said,
            "plectrum: cannot load SoundFont /nonexistent/guitar.sf2 (no such file); using the "
            "built-in guitar synthesiser\n");
}

}  // namespace
}  // namespace plectrum::desktop
