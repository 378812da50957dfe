// Recording of what the program plays: the mixer's output to a WAV file and the notes, with
// their timing and velocity, to a Standard MIDI File beside it. The audio thread only copies
// each mixed buffer into a lock-free ring; a writer thread of the take's own empties it into the
// file. Both files are valid at every moment of a take: the WAV header follows every write and
// the MIDI file is replaced whole within a tenth of a second of each note, so a take cut short by
// a kill or a full disk keeps everything up to then. A take never writes over a file: both names
// must be free when it starts. A MIDI file that cannot be written leaves the audio take going.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/audio/frame_ring.h"
#include "desktop/audio/midi_file.h"
#include "desktop/audio/note_tap.h"
#include "engine/mixer.h"

namespace plectrum::desktop {

class TakeRecorder : public NoteListener, public engine::MixTap {
 public:
  TakeRecorder();
  TakeRecorder(const TakeRecorder&) = delete;
  TakeRecorder& operator=(const TakeRecorder&) = delete;
  ~TakeRecorder() override;

  // Main thread. Starts a take into wavPath and the .mid beside it, both new files; false when
  // the WAV cannot be created (or is there already), with the reason in problem() and on
  // stderr. Nothing that is no regular file is ever opened.
  // The MIDI file puts each string's notes on its channel in `channels`.
  bool start(const std::filesystem::path& wavPath, int midiProgram,
             const StringChannels& channels = kGuitarOrderChannels);
  // Ends the take and closes both files (waits for the writer's last writes).
  void stop();
  // True from start() until stop() or a failed write.
  bool recording() const { return armed_.load(std::memory_order_acquire); }
  std::string problem() const;
  double secondsRecorded() const;
  std::filesystem::path wavPath() const { return wavPath_; }

  // Audio thread: a mixed buffer of interleaved stereo.
  void mixed(const float* frames, int count, int64_t firstFrame) override;

  // Main thread: the notes as they start and end, from the note tap.
  void noteOn(int stringId, int noteId, int velocity) override;
  void noteOff(int stringId, int noteId) override;
  // Main thread: a strum's note, placed on the frame it sounded on; one that sounded before the
  // take began is not in it.
  void strummed(int stringId, int noteId, int velocity, int64_t frame) override;

 private:
  void keep(const MidiNoteEvent& event);
  void writeLoop();
  bool drain();
  bool writeMidi();
  void midiFailed(const std::string& why);
  void fail(const std::string& what);
  void say(const std::string& what);

  FrameRing ring_;
  std::atomic<bool> armed_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int64_t> framesTaken_{0};
  // The mixer's frame on which the take's first frame was mixed; -1 until then.
  std::atomic<int64_t> firstMixerFrame_{-1};
  std::filesystem::path wavPath_, midiPath_;
  int midiProgram_ = 25;
  StringChannels channels_ = kGuitarOrderChannels;
  bool midiWorks_ = false;     // the writer thread's: the .mid is being kept
  size_t midiEventsKept_ = 0;  // the writer thread's: events in the .mid as last written
  mutable std::mutex mutex_;   // guards events_ and problem_
  std::vector<MidiNoteEvent> events_;
  std::string problem_;
  std::unique_ptr<class WavWriter> wav_;  // the writer thread's while a take runs
  std::thread writer_;
};

// Where the record button puts its takes: $XDG_MUSIC_DIR/plectrum, else ~/Music/plectrum.
std::filesystem::path recordingFolder();
// A new take's WAV path in a folder (that one unless a session keeps its own; made when
// missing), named for the local date and time, with no WAV or MIDI file of that name there yet.
std::filesystem::path newTakePath(const std::filesystem::path& folder = recordingFolder());
// The MIDI file of a take: the WAV's path with .mid for its extension.
std::filesystem::path midiPathOf(const std::filesystem::path& wavPath);

}  // namespace plectrum::desktop
