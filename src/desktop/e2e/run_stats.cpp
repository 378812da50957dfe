// Collecting and reporting the figures of a run.
#include "desktop/e2e/run_stats.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "desktop/audio/audio_engine.h"
#include "desktop/files/text_file.h"
#include "engine/audio_format.h"

namespace plectrum::desktop {

// Stands in for an engine voice and passes each call on; play() alone also reports to the stats.
// Being nested, it may call the private played().
class RunStats::MeasuredVoice : public AudioVoice {
 public:
  MeasuredVoice(RunStats& stats, AudioVoice& inner, int stringId, int noteId)
      : stats_(stats), inner_(inner), stringId_(stringId), noteId_(noteId) {}
  float volume() const override { return inner_.volume(); }
  void setVolume(float volume) override { inner_.setVolume(volume); }
  void play() override {
    // The engine's voice is started before the play is noted, so poll() never asks about a play
    // the engine has not been given.
    inner_.play();
    stats_.played(stringId_, noteId_);
  }
  void stop() override { inner_.stop(); }
  void setVelocity(int velocity) override { inner_.setVelocity(velocity); }
  void setPitchBend(float semitones) override { inner_.setPitchBend(semitones); }
  void setPalmMute(bool muted) override { inner_.setPalmMute(muted); }

 private:
  RunStats& stats_;
  // Not owned: the engine's voice must outlive this wrapper, which lives as long as the stats.
  AudioVoice& inner_;
  int stringId_;
  int noteId_;
};

namespace {

// Looks for the line's first word and takes the number after it: "VmRSS: 51200 kB" gives 51200.
// The result is 0 when the file or the line cannot be read.
long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
    // Drops the rest of the line, so the next word read is a key again and not a value.
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

// Seconds since the process started, by the kernel's clock (to 10 ms), so the figure covers
// everything from the exec on: libraries, window, scene, start-up.
double secondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string field;
  // With a process name of one word, this passes 21 fields and leaves the 22nd next, the start
  // time in clock ticks since boot.
  for (int i = 0; i < 21 && stat >> field; ++i) {
  }
  double startTicks = 0;
  stat >> startTicks;
  timespec now{};
  // The boot-time clock goes on counting during suspend, as the kernel's start time does, so the
  // two can be subtracted.
  clock_gettime(CLOCK_BOOTTIME, &now);
  double uptime = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
  // At 100 ticks a second, a start at tick 123450 is 1234.5 s after boot; with an uptime of 1236.0
  // s the result is 1.5 s.
  return uptime - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Takes its own copy, because sorting must not disturb the caller's order of recording. An empty
// list gives 0.
double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Rounds to the nearest place, without interpolating: for four values and 0.5 it is 0.5 * 3 +
  // 0.5 = 2, the third smallest. A fraction of 1.0 gives the largest.
  size_t index = static_cast<size_t>(fraction * (values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

}  // namespace

RunStats::RunStats(std::filesystem::path reportPath, AudioEngine& audio)
    : reportPath_(std::move(reportPath)), audio_(audio) {
  // One empty slot for each voice index; measuredVoice() fills them as they are asked for.
  voices_.resize(engine::kVoiceCount);
}

// Defined here, where MeasuredVoice is complete, because destroying voices_ needs its full type.
RunStats::~RunStats() = default;

AudioVoice* RunStats::measuredVoice(int stringId, int noteId) {
  AudioVoice* inner = audio_.voice(stringId, noteId);
  if (inner == nullptr) return nullptr;
  auto& slot = voices_[engine::voiceIndex(stringId, noteId)];
  // Asking again for the same string and note returns the same wrapper, so pointers already handed
  // out stay good while the stats live.
  if (!slot) slot = std::make_unique<MeasuredVoice>(*this, *inner, stringId, noteId);
  return slot.get();
}

void RunStats::firstFrameShown() {
  if (!firstFrameSeconds_) firstFrameSeconds_ = secondsSinceProcessStart();
}

void RunStats::frameStarted() {
  frameStart_ = Clock::now();
}

void RunStats::frameCpuTime(double seconds) {
  frameCpuMs_.push_back(seconds * 1000);
  // Start-up renders the samples; from then on a long frame is one the user sees stall.
  if (frameStart_ && residentKilobytes_) {
    // Runs from the latest frameStarted() to this call, so that call has to come first in each
    // frame. CPU times are kept from the start, which can make the two lists differ in length.
    frameWallMs_.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - *frameStart_).count());
  }
}

void RunStats::frameDrawn(long scenePictures) {
  ++framesDrawn_;
  // The caller passes a running total, so it replaces the old figure instead of adding to it.
  scenePictures_ = scenePictures;
}

void RunStats::inputEvent(Clock::time_point when) {
  lastInput_ = when;
}

void RunStats::played(int stringId, int noteId) {
  // A play with no input event waiting is not measured.
  if (lastInput_) pending_.push_back({stringId, noteId, *lastInput_});
  lastInput_.reset();  // one event, one measured note: the rest of a chord follows it
}

void RunStats::poll() {
  // Has to run after the frame's input is handled: earlier, it would drop the event before its
  // play; left out, a later play could be timed from an old click.
  lastInput_.reset();  // an event counts only for the plays of its own frame
  for (auto it = pending_.begin(); it != pending_.end();) {
    // A play not mixed yet stays pending and is asked about again at the next poll.
    auto mixed = audio_.firstMixedAfterPlay(it->stringId, it->noteId);
    if (mixed) {
      latenciesMs_.push_back(
          std::chrono::duration<double, std::milli>(*mixed - it->inputTime).count());
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Sampled once. Setting it also opens the gate in frameCpuTime() for wall times.
  if (!residentKilobytes_ && audio_.samplesReady()) residentKilobytes_ = residentKilobytes();
}

// MIDI input: from each note's arrival on the MIDI thread to the audio buffer that first mixed
// it, and that buffer's time, so a sender on the same machine can measure from its send.
void RunStats::writeMidiFigures(std::ostream& out) const {
  std::vector<engine::LiveNoteTiming> timings = audio_.liveNotes().timings();
  std::vector<double> latencies;
  for (const engine::LiveNoteTiming& t : timings)
    latencies.push_back((t.mixedNs - t.arrivalNs) / 1e6);
  out << "midi_notes_measured " << latencies.size() << '\n';
  out << "midi_to_sound_ms_median " << percentile(latencies, 0.5) << '\n';
  out << "midi_to_sound_ms_p99 " << percentile(latencies, 0.99) << '\n';
  out << "midi_to_sound_ms_max " << percentile(latencies, 1.0) << '\n';
  for (const engine::LiveNoteTiming& t : timings) out << "midi_note_mixed_ns " << t.mixedNs << '\n';
}

void RunStats::writeReport() const {
  std::ostringstream out;
  // -1 marks a run that never showed a frame, while the percentiles of an empty list read 0.
  out << "first_frame_seconds " << firstFrameSeconds_.value_or(-1) << '\n';
  out << "clicks_measured " << latenciesMs_.size() << '\n';
  out << "click_to_sound_ms_median " << percentile(latenciesMs_, 0.5) << '\n';
  out << "click_to_sound_ms_p99 " << percentile(latenciesMs_, 0.99) << '\n';
  out << "click_to_sound_ms_max " << percentile(latenciesMs_, 1.0) << '\n';
  out << "frames " << frameCpuMs_.size() << '\n';
  out << "frames_drawn " << framesDrawn_ << '\n';
  out << "scene_pictures " << scenePictures_ << '\n';
  out << "frame_cpu_ms_median " << percentile(frameCpuMs_, 0.5) << '\n';
  out << "frame_cpu_ms_p99 " << percentile(frameCpuMs_, 0.99) << '\n';
  out << "frame_wall_ms_p99 " << percentile(frameWallMs_, 0.99) << '\n';
  out << "frame_wall_ms_max " << percentile(frameWallMs_, 1.0) << '\n';
  out << "frames_over_50ms "
      << std::count_if(frameWallMs_.begin(), frameWallMs_.end(), [](double ms) { return ms > 50; })
      << '\n';
  // Kilobytes to megabytes in floating point: 51200 is written as 50.
  out << "resident_mb_samples_ready " << residentKilobytes_.value_or(0) / 1024.0 << '\n';
  out << "audio_buffer_frames " << audio_.deviceBufferFrames() << '\n';
  out << "audio_underruns " << audio_.underruns() << '\n';
  out << "audio_thread_priority " << describe(audio_.audioThreadPriority()) << '\n';
  if (const JackClient* jack = audio_.jackClient()) {
    out << "jack_process_longest_us " << jack->longestProcessNs() / 1000 << '\n';
  }
  writeMidiFigures(out);
  std::string error;
  // A report that cannot be written is told on stderr and does not stop the program's ending.
  if (!writeTextFile(reportPath_, out.str(), error)) {
    std::cerr << "plectrum: cannot write the run figures to " << reportPath_.string() << " ("
              << error << ")\n";
  }
}

}  // namespace plectrum::desktop
