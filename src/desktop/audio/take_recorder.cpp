// The take's writer thread, the file names and the one-line problems.
#include "desktop/audio/take_recorder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "desktop/audio/wav_writer.h"
#include "engine/audio_format.h"

namespace plectrum::desktop {
namespace {

constexpr size_t kRingSeconds = 4;  // the writer may fall this far behind before frames are lost
constexpr auto kWritePause = std::chrono::milliseconds(20);
constexpr int kMidiEveryWrites = 50;  // about once a second

}  // namespace

TakeRecorder::TakeRecorder() : ring_(kRingSeconds * engine::kSampleRate * engine::kChannels) {}

TakeRecorder::~TakeRecorder() {
  stop();
}

bool TakeRecorder::start(const std::filesystem::path& wavPath, int midiProgram) {
  stop();
  wavPath_ = wavPath;
  midiPath_ = std::filesystem::path(wavPath).replace_extension(".mid");
  midiProgram_ = midiProgram;
  {
    std::lock_guard lock(mutex_);
    events_.clear();
    problem_.clear();
  }
  std::error_code ignored;  // a folder that cannot be made shows in the open's error
  if (wavPath_.has_parent_path())
    std::filesystem::create_directories(wavPath_.parent_path(), ignored);
  wav_ = std::make_unique<WavWriter>();
  std::string error;
  if (!wav_->open(wavPath_, error)) {
    fail("cannot record into " + wavPath_.string() + " (" + error + ")");
    return false;
  }
  // Frames the audio thread pushed after the last take ended belong to no take.
  float stale[engine::kBlockFrames * engine::kChannels];
  while (ring_.pop(stale, std::size(stale)) > 0) {
  }
  framesTaken_.store(0);
  stopping_.store(false);
  armed_.store(true, std::memory_order_release);
  writer_ = std::thread([this] { writeLoop(); });
  return true;
}

void TakeRecorder::stop() {
  armed_.store(false, std::memory_order_release);
  stopping_.store(true);
  if (writer_.joinable()) writer_.join();
}

std::string TakeRecorder::problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

double TakeRecorder::secondsRecorded() const {
  return static_cast<double>(framesTaken_.load(std::memory_order_relaxed)) / engine::kSampleRate;
}

void TakeRecorder::mixed(const float* frames, int count) {
  if (!armed_.load(std::memory_order_acquire)) return;
  size_t pushed = ring_.push(frames, static_cast<size_t>(count) * engine::kChannels);
  framesTaken_.fetch_add(static_cast<int64_t>(pushed / engine::kChannels),
                         std::memory_order_relaxed);
}

void TakeRecorder::noteOn(int stringId, int noteId, int velocity) {
  if (!recording()) return;
  std::lock_guard lock(mutex_);
  events_.push_back({framesTaken_.load(std::memory_order_relaxed), stringId,
                     engine::midiNoteOf(noteId), velocity});
}

void TakeRecorder::noteOff(int stringId, int noteId) {
  noteOn(stringId, noteId, 0);
}

void TakeRecorder::writeLoop() {
  bool healthy = true;
  for (int writes = 1; healthy && !stopping_.load(); ++writes) {
    std::this_thread::sleep_for(kWritePause);
    healthy = drain() && (writes % kMidiEveryWrites != 0 || writeMidi());
  }
  if (healthy) {
    // The audio thread may still be inside a buffer that saw the take running.
    std::this_thread::sleep_for(kWritePause);
    if (drain()) writeMidi();
  }
  wav_->close();
}

// Moves what the ring holds into the WAV file; false (and the take ended) when it cannot.
bool TakeRecorder::drain() {
  float chunk[4096 * engine::kChannels];
  for (size_t got; (got = ring_.pop(chunk, std::size(chunk))) > 0;) {
    std::string error;
    if (!wav_->write(chunk, static_cast<long>(got / engine::kChannels), error)) {
      fail("recording stopped: cannot write " + wavPath_.string() + " (" + error +
           "); the take so far is kept");
      return false;
    }
  }
  return true;
}

// Replaces the MIDI file whole, so a reader never sees half of it.
bool TakeRecorder::writeMidi() {
  std::vector<MidiNoteEvent> events;
  {
    std::lock_guard lock(mutex_);
    events = events_;
  }
  std::string bytes = standardMidiFile(events, midiProgram_, framesTaken_.load());
  std::filesystem::path part = midiPath_;
  part += ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  std::error_code ec;
  if (out) std::filesystem::rename(part, midiPath_, ec);
  if (out && !ec) return true;
  std::filesystem::remove(part, ec);
  fail("recording stopped: cannot write " + midiPath_.string() + "; the take so far is kept");
  return false;
}

void TakeRecorder::fail(const std::string& what) {
  armed_.store(false, std::memory_order_release);
  std::fprintf(stderr, "plectrum: %s\n", what.c_str());
  std::lock_guard lock(mutex_);
  problem_ = what;
}

namespace {

// XDG_MUSIC_DIR from the user's user-dirs.dirs ("$HOME/Music" style), or empty.
std::filesystem::path userDirsMusic(const std::filesystem::path& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path dirs =
      (config && *config ? std::filesystem::path(config) : home / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  const std::string key = "XDG_MUSIC_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) return home / value.substr(value.size() > 5 ? 6 : 5);
    return value;
  }
  return {};
}

}  // namespace

std::filesystem::path recordingFolder() {
  const char* music = std::getenv("XDG_MUSIC_DIR");
  if (music && *music) return std::filesystem::path(music) / "plectrum";
  const char* homeText = std::getenv("HOME");
  std::filesystem::path home = homeText && *homeText ? homeText : ".";
  std::filesystem::path fromUserDirs = userDirsMusic(home);
  return (fromUserDirs.empty() ? home / "Music" : fromUserDirs) / "plectrum";
}

std::filesystem::path newTakePath(const std::filesystem::path& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
  std::filesystem::path path = folder / (std::string("plectrum ") + stamp + ".wav");
  for (int n = 2; std::filesystem::exists(path); ++n)
    path = folder / (std::string("plectrum ") + stamp + " (" + std::to_string(n) + ").wav");
  return path;
}

}  // namespace plectrum::desktop
