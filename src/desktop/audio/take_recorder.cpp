// The take's writer thread, the file names and the one-line problems.
#include "desktop/audio/take_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "desktop/audio/wav_writer.h"
#include "engine/audio_format.h"

namespace plectrum::desktop {
namespace {

constexpr size_t kRingSeconds = 4;  // the writer may fall this far behind before frames are lost
constexpr auto kWritePause = std::chrono::milliseconds(20);
constexpr int kMidiEveryWrites = 5;  // about ten times a second, when notes came

// Creates path as a new file; -1 with errno set when something is there already. Never waits:
// O_EXCL opens nothing that exists, a FIFO included.
int createNew(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool writeAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

std::filesystem::path midiPathOf(const std::filesystem::path& wavPath) {
  return std::filesystem::path(wavPath).replace_extension(".mid");
}

TakeRecorder::TakeRecorder() : ring_(kRingSeconds * engine::kSampleRate * engine::kChannels) {}

TakeRecorder::~TakeRecorder() {
  // A std::thread destroyed while still joinable terminates the program, so the writer is joined
  // here.
  stop();
}

bool TakeRecorder::start(const std::filesystem::path& wavPath, int midiProgram,
                         const StringChannels& channels) {
  stop();
  wavPath_ = wavPath;
  midiPath_ = midiPathOf(wavPath);
  midiProgram_ = midiProgram;
  channels_ = channels;
  {
    std::lock_guard lock(mutex_);
    events_.clear();
    problem_.clear();
  }
  wav_ = std::make_unique<WavWriter>();
  std::string error;
  if (midiPath_ == wavPath_) {
    fail("cannot record into " + wavPath_.string() + " (the MIDI file beside it takes that name)");
    return false;
  }
  int fd = createNew(wavPath_);
  if (fd < 0) error = errno == EEXIST ? "it exists already" : std::strerror(errno);
  if (fd >= 0 && !wav_->open(fd, error)) {
    ::unlink(wavPath_.c_str());  // made just now, and empty
    fd = -1;
  }
  if (fd < 0) {
    fail("cannot record into " + wavPath_.string() + " (" + error + ")");
    return false;
  }
  // The MIDI file's name is taken now, and a valid empty file stands there from the start.
  int midi = createNew(midiPath_);
  midiWorks_ = midi >= 0 && writeAll(midi, standardMidiFile({}, midiProgram_, 0, channels_));
  if (midi < 0) error = errno == EEXIST ? "it exists already" : std::strerror(errno);
  if (midi >= 0) ::close(midi);
  midiEventsKept_ = 0;
  if (!midiWorks_) midiFailed(error.empty() ? "the write failed" : error);
  // Frames the audio thread pushed after the last take ended belong to no take.
  float stale[engine::kBlockFrames * engine::kChannels];
  while (ring_.pop(stale, std::size(stale)) > 0) {
  }
  framesTaken_.store(0);
  firstMixerFrame_.store(-1);
  stopping_.store(false);
  armed_.store(true, std::memory_order_release);
  writer_ = std::thread([this] { writeLoop(); });
  return true;
}

void TakeRecorder::stop() {
  // Input is shut off before the writer is told to finish, so its last drain has an end. With no
  // take running this does nothing.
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

void TakeRecorder::mixed(const float* frames, int count, int64_t firstFrame) {
  if (!armed_.load(std::memory_order_acquire)) return;
  if (firstMixerFrame_.load(std::memory_order_relaxed) < 0) {
    firstMixerFrame_.store(firstFrame, std::memory_order_release);
  }
  size_t pushed = ring_.push(frames, static_cast<size_t>(count) * engine::kChannels);
  framesTaken_.fetch_add(static_cast<int64_t>(pushed / engine::kChannels),
                         std::memory_order_relaxed);
}

void TakeRecorder::noteOn(int stringId, int noteId, int velocity) {
  if (!recording()) return;
  keep({framesTaken_.load(std::memory_order_relaxed), stringId, engine::midiNoteOf(noteId),
        velocity});
}

void TakeRecorder::noteOff(int stringId, int noteId) {
  // Velocity 0 marks the end of a note, as in MIDI itself.
  noteOn(stringId, noteId, 0);
}

void TakeRecorder::strummed(int stringId, int noteId, int velocity, int64_t frame) {
  int64_t first = firstMixerFrame_.load(std::memory_order_acquire);
  if (!recording() || first < 0 || frame < first) return;
  keep({frame - first, stringId, engine::midiNoteOf(noteId), velocity});
}

// A strum's note is told after the mixer played it, and may come after a note stamped later:
// each event goes in at its place in time, after the events of the same frame.
void TakeRecorder::keep(const MidiNoteEvent& event) {
  std::lock_guard lock(mutex_);
  auto later =
      std::upper_bound(events_.begin(), events_.end(), event.frame,
                       [](int64_t frame, const MidiNoteEvent& kept) { return frame < kept.frame; });
  events_.insert(later, event);
}

void TakeRecorder::writeLoop() {
  bool healthy = true;
  for (int writes = 1; healthy && !stopping_.load(); ++writes) {
    std::this_thread::sleep_for(kWritePause);
    healthy = drain();
    if (healthy && writes % kMidiEveryWrites == 0) writeMidi();
  }
  if (healthy) {
    // The audio thread may still be inside a buffer that saw the take running.
    std::this_thread::sleep_for(kWritePause);
    if (drain()) {
      midiEventsKept_ = SIZE_MAX;  // the end of the take: its last notes end where it ends
      writeMidi();
    }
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

// Replaces the MIDI file whole, through a new file of its own renamed over it, so a reader or a
// kill never finds half of it; only when notes came since the last time.
bool TakeRecorder::writeMidi() {
  if (!midiWorks_) return false;
  std::vector<MidiNoteEvent> events;
  {
    std::lock_guard lock(mutex_);
    if (events_.size() == midiEventsKept_) return true;
    events = events_;
  }
  std::string bytes = standardMidiFile(events, midiProgram_, framesTaken_.load(), channels_);
  std::string part = (midiPath_.parent_path() / ("." + midiPath_.filename().string() + ".XXXXXX"));
  int fd = mkstemp(part.data());
  bool written = fd >= 0 && writeAll(fd, bytes);
  std::string error = fd < 0 || !written ? std::strerror(errno) : "";
  if (fd >= 0) written = ::close(fd) == 0 && written;
  std::error_code renamed;
  if (written) std::filesystem::rename(part, midiPath_, renamed);
  if (written && !renamed) {
    midiEventsKept_ = events.size();
    return true;
  }
  if (fd >= 0) ::unlink(part.c_str());
  midiFailed(renamed ? renamed.message() : error);
  return false;
}

void TakeRecorder::midiFailed(const std::string& why) {
  midiWorks_ = false;
  say("cannot write " + midiPath_.string() + " (" + why + "); the audio take goes on");
}

void TakeRecorder::fail(const std::string& what) {
  armed_.store(false, std::memory_order_release);
  say(what);
}

void TakeRecorder::say(const std::string& what) {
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
    // "$HOME/Music" drops six characters and leaves "Music"; keeping the slash would make the path
    // absolute and discard home. A bare "$HOME" leaves nothing to append.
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
  std::error_code ignored;  // a folder that cannot be made shows when the take cannot start
  std::filesystem::create_directories(folder, ignored);
  std::filesystem::path path = folder / (std::string("plectrum ") + stamp + ".wav");
  auto taken = [&ignored](const std::filesystem::path& wav) {
    return std::filesystem::exists(std::filesystem::symlink_status(wav, ignored)) ||
           std::filesystem::exists(std::filesystem::symlink_status(midiPathOf(wav), ignored));
  };
  for (int n = 2; taken(path); ++n)
    path = folder / (std::string("plectrum ") + stamp + " (" + std::to_string(n) + ").wav");
  return path;
}

}  // namespace plectrum::desktop
