// Recording a take: the WAV and the MIDI file hold the notes played, at their times and
// velocities, the MIDI file within a tenth of a second; a folder that cannot be written and a disk
// that fills up mid-take are one line each, and what was taken before stays a readable file; no
// file is written over, nothing that is no regular file is opened, and a MIDI file that cannot
// be written leaves the audio take going.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/audio/audio_engine.h"
#include "desktop/audio/note_tap.h"
#include "desktop/audio_listening.h"
#include "engine/note_velocity.h"
#include "support/midi_reader.h"

namespace plectrum::desktop {
namespace {

namespace fs = std::filesystem;

using fake::HeardNote;

std::vector<HeardNote> readMidi(const fs::path& path, fake::TrackHeader* header = nullptr) {
  std::optional<std::vector<HeardNote>> notes = fake::readMidiNotes(path.string(), header);
  if (!notes) ADD_FAILURE() << path << " is not a whole Standard MIDI File";
  return notes.value_or(std::vector<HeardNote>{});
}

// The WAV's frames summed to mono, and its rate; fails the test where sndfile cannot read it.
std::vector<float> readWav(const fs::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    ADD_FAILURE() << "cannot read " << path << ": " << sf_strerror(nullptr);
    return {};
  }
  EXPECT_EQ(info.samplerate, engine::kSampleRate);
  EXPECT_EQ(info.channels, 2);
  std::vector<float> stereo(static_cast<size_t>(info.frames) * 2);
  sf_readf_float(file, stereo.data(), info.frames);
  sf_close(file);
  return listening::mono(stereo);
}

// The first time after `from` seconds at which a 5 ms stretch gets loud.
double onsetAfter(const std::vector<float>& sound, double from) {
  const size_t step = engine::kSampleRate / 200;
  for (size_t at = static_cast<size_t>(from * engine::kSampleRate); at + step < sound.size();
       at += step)
    if (listening::rms(sound, at, at + step) > 0.01) return double(at) / engine::kSampleRate;
  return -1.0;
}

class TakeRecorderTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("plectrum-take-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    engine_ = listening::readyEngine(false);
    tap_.addListener(&engine_->recorder());
  }
  void TearDown() override { fs::remove_all(folder_); }

  void mixSeconds(double seconds) {
    listening::render(*engine_, static_cast<int>(seconds * engine::kSampleRate));
  }
  // A voice as the controller plays it: through the note tap, which the take listens to.
  AudioVoice& voice(int stringId, int noteId) {
    AudioVoice*& tapped = tapped_[{stringId, noteId}];
    if (!tapped) tapped = tap_.tapped(engine_->voice(stringId, noteId), stringId, noteId);
    return *tapped;
  }
  void play(int stringId, int noteId, float volume) {
    voice(stringId, noteId).setVolume(volume);
    voice(stringId, noteId).play();
  }

  fs::path folder_;
  std::unique_ptr<AudioEngine> engine_;
  NoteTap tap_;
  std::map<std::pair<int, int>, AudioVoice*> tapped_;
};

TEST_F(TakeRecorderTest, WavAndMidiHoldTheNotesPlayedAtTheirTimes) {
  fs::path wav = folder_ / "take.wav";
  ASSERT_TRUE(engine_->startRecordingTo(wav));
  EXPECT_TRUE(engine_->recording());
  mixSeconds(0.25);
  play(1, 16, 0.9f);  // E1 on the low string
  mixSeconds(0.5);
  play(3, 28, 0.5f);  // E2, softer
  mixSeconds(0.5);
  voice(1, 16).stop();
  mixSeconds(0.25);
  engine_->stopRecording();
  EXPECT_FALSE(engine_->recording());
  EXPECT_EQ(engine_->recordingProblem(), "");

  std::vector<float> sound = readWav(wav);
  EXPECT_NEAR(double(sound.size()) / engine::kSampleRate, 1.5, 0.01);
  EXPECT_NEAR(onsetAfter(sound, 0.0), 0.25, 0.01);
  EXPECT_NEAR(listening::fundamentalHz(sound, engine::kSampleRate / 2, 82.41), 82.41, 1.0);

  fake::TrackHeader header;
  std::vector<HeardNote> notes = readMidi(fs::path(wav).replace_extension(".mid"), &header);
  EXPECT_EQ(header.name, "plectrum");
  EXPECT_EQ(header.beatsPerBar, 4);
  EXPECT_EQ(header.beatUnit, 4);
  EXPECT_EQ(header.microsecondsPerBeat, 500000) << "120 beats a minute";
  ASSERT_EQ(notes.size(), 4u);
  // A click strikes at the tap's default velocity, whatever the envelope's start volume. The
  // strings' channels are in the guitar's order: the low E on channel 6, string 3 on 4 (the
  // file counts channels from 0).
  const HeardNote expected[] = {{0.25, 5, 40, kDefaultVelocity},
                                {0.75, 3, 52, kDefaultVelocity},
                                {1.25, 5, 40, 0},
                                {1.5, 3, 52, 0}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(notes[i].seconds, expected[i].seconds, 0.01);
    EXPECT_EQ(notes[i].channel, expected[i].channel);
    EXPECT_EQ(notes[i].note, expected[i].note);
    EXPECT_EQ(notes[i].velocity, expected[i].velocity);
  }
}

// The right hand's strums are in the file on the frames they sounded on, although they are
// told after a click played later; every note goes on its string's channel in the order MIDI
// out uses, here the low E first from channel 3. A strum struck before the take is not in it,
// nor are the ends of its notes, which the next strum lets go.
TEST_F(TakeRecorderTest, StrumsAreInTheMidiFileOnTheirFramesInMidiOutsChannels) {
  engine_->takeChannelsFrom([] { return StringChannels{0, 3, 4, 5, 6, 7, 8}; });
  const StrumChord eMajor{-1, 16, 23, 28, 32, 35, 40};
  engine_->strummer().strum(eMajor, StrumStep::kDown, {.velocity = 100, .spreadMs = 10});
  mixSeconds(0.1);
  fs::path wav = folder_ / "take.wav";
  ASSERT_TRUE(engine_->startRecordingTo(wav));
  mixSeconds(0.25);
  engine_->strummer().strum(eMajor, StrumStep::kDown, {.velocity = 100, .spreadMs = 10});
  mixSeconds(0.25);
  play(2, 24, 0.9f);
  mixSeconds(0.1);
  tap_.passOn(engine_->struckNotes());
  mixSeconds(0.1);
  engine_->stopRecording();

  std::vector<HeardNote> notes = readMidi(midiPathOf(wav));
  std::vector<HeardNote> expected;
  for (int s = 1; s <= 6; ++s) {
    expected.push_back({0.25 + 0.01 * (s - 1), s + 1, eMajor[s] + 24, 100});
  }
  expected.push_back({0.5, 3, 48, kDefaultVelocity});
  ASSERT_EQ(notes.size(), 2 * expected.size()) << "and each ends at the end of the take";
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(notes[i].seconds, expected[i].seconds, 0.0011);
    EXPECT_EQ(notes[i].channel, expected[i].channel);
    EXPECT_EQ(notes[i].note, expected[i].note);
    EXPECT_EQ(notes[i].velocity, expected[i].velocity);
  }
}

TEST_F(TakeRecorderTest, AFolderThatCannotBeMadeIsOneLineAndNoTake) {
  std::ofstream(folder_ / "a file") << "not a folder";
  fs::path wav = folder_ / "a file" / "take.wav";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(engine_->startRecordingTo(wav));
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(engine_->recording());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(wav.string()), std::string::npos) << said;
  EXPECT_NE(engine_->recordingProblem().find("cannot record into"), std::string::npos);
}

TEST_F(TakeRecorderTest, AFullDiskEndsTheTakeWithOneLineAndKeepsAReadableFile) {
  // A file size limit stands in for the full disk: writes past it fail as they would there.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 96 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  fs::path wav = folder_ / "full.wav";
  testing::internal::CaptureStderr();
  bool started = engine_->startRecordingTo(wav);
  play(2, 30, 1.0f);
  for (int i = 0; i < 100 && engine_->recording(); ++i) {
    mixSeconds(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string said = testing::internal::GetCapturedStderr();
  bool stillRecording = engine_->recording();
  engine_->stopRecording();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_TRUE(started);
  EXPECT_FALSE(stillRecording);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(engine_->recordingProblem().find("cannot write"), std::string::npos);
  std::vector<float> sound = readWav(wav);
  EXPECT_GT(sound.size(), static_cast<size_t>(engine::kSampleRate / 10));
  EXPECT_NEAR(onsetAfter(sound, 0.0), 0.0, 0.01);
}

std::string bytesOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What stands at a take's names is left as it is: a WAV name that is taken starts no take (a
// FIFO there must not hold the start up), a MIDI name that is taken leaves the audio take going.
TEST_F(TakeRecorderTest, NothingAtATakesNamesIsWrittenOverOrOpened) {
  std::ofstream(folder_ / "old.wav") << "an old take";
  std::ofstream(folder_ / "song.mid") << "a song";
  ASSERT_EQ(mkfifo((folder_ / "pipe.wav").c_str(), 0600), 0);
  struct Case {
    const char* wav;
    bool starts;
    const char* kept;  // the file that must stay as it was
    const char* said;
  };
  const Case cases[] = {
      {"old.wav", false, "old.wav", "(it exists already)"},
      {"pipe.wav", false, nullptr, "(it exists already)"},
      {"take.mid", false, nullptr, "the MIDI file beside it takes that name"},
      {"song.wav", true, "song.mid", "song.mid (it exists already); the audio take goes on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wav);
    std::string before = c.kept ? bytesOf(folder_ / c.kept) : "";
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine_->startRecordingTo(folder_ / c.wav), c.starts);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine_->recording(), c.starts);
    mixSeconds(0.1);
    engine_->stopRecording();
    EXPECT_NE(engine_->recordingProblem().find(c.said), std::string::npos)
        << engine_->recordingProblem();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    if (c.kept) {
      EXPECT_EQ(bytesOf(folder_ / c.kept), before);
    }
  }
  EXPECT_TRUE(fs::is_fifo(folder_ / "pipe.wav"));
  EXPECT_FALSE(fs::exists(folder_ / "take.mid"));
  EXPECT_GT(readWav(folder_ / "song.wav").size(), 0u) << "the audio take without its MIDI file";
}

// A kill loses at most the notes of the last tenth of a second: the MIDI file on disk holds each
// note soon after it is played, while the take goes on.
TEST_F(TakeRecorderTest, TheMidiFileHoldsEachNoteSoonAfterItIsPlayed) {
  fs::path wav = folder_ / "take.wav";
  ASSERT_TRUE(engine_->startRecordingTo(wav));
  EXPECT_TRUE(readMidi(midiPathOf(wav)).empty()) << "a valid file from the start";
  for (int note = 1; note <= 3; ++note) {
    play(note, 16 + note, 0.9f);
    mixSeconds(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::vector<HeardNote> heard = readMidi(midiPathOf(wav));
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](auto& n) { return n.velocity > 0; }),
              note);
  }
  engine_->stopRecording();
}

// The MIDI file's place taken by a folder mid-take: the audio goes on and the problem says so.
TEST_F(TakeRecorderTest, AMidiFileThatCannotBeWrittenLeavesTheAudioTakeGoing) {
  fs::path wav = folder_ / "take.wav";
  ASSERT_TRUE(engine_->startRecordingTo(wav));
  fs::remove(midiPathOf(wav));
  fs::create_directories(midiPathOf(wav) / "in the way");
  testing::internal::CaptureStderr();
  play(2, 30, 1.0f);
  for (int i = 0; i < 50 && engine_->recordingProblem().empty(); ++i) {
    mixSeconds(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(engine_->recording());
  EXPECT_NE(engine_->recordingProblem().find("; the audio take goes on"), std::string::npos)
      << engine_->recordingProblem();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  mixSeconds(0.5);
  engine_->stopRecording();
  EXPECT_GT(readWav(wav).size(), static_cast<size_t>(engine::kSampleRate / 2));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2)
      << "a file of the failed MIDI write is left";
}

}  // namespace
}  // namespace plectrum::desktop
