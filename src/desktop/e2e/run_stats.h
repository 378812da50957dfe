// Figures of a run, measured inside the program with --stats FILE and written when it ends:
// time from the process's start to its first frame, click-to-sound latency (from the input
// event's time to the audio buffer that first mixed the voice it started), CPU time per frame,
// how many frames were drawn and how many of them drew the scene anew,
// resident memory once the samples are ready, the wall time between frames from then on, and
// the audio buffers that reached the card too late. CPU time is the main thread's: a software
// renderer draws on threads of its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/audio_voice.h"

namespace plectrum::desktop {

class AudioEngine;

class RunStats {
 public:
  using Clock = std::chrono::steady_clock;

  RunStats(std::filesystem::path reportPath, AudioEngine& audio);
  ~RunStats();

  // A voice that tells the stats when the controller plays it; put it in the scene in place of
  // the engine's voice.
  AudioVoice* measuredVoice(int stringId, int noteId);

  void frameStarted();
  void firstFrameShown();
  void frameCpuTime(double seconds);
  // A frame reached the window (one that would have looked the same is not drawn); the scene
  // has been drawn `scenePictures` times so far, the rest of the frames reused its picture.
  void frameDrawn(long scenePictures);
  // The time of the input event now being handled (a click or a key press).
  void inputEvent(Clock::time_point when);
  // Once per frame, after the input: collects the latencies of plays that have reached the mixer,
  // and the resident memory once the samples are ready.
  void poll();
  void writeReport() const;

 private:
  class MeasuredVoice;
  struct PendingPlay {
    int stringId;
    int noteId;
    Clock::time_point inputTime;
  };
  void played(int stringId, int noteId);
  void writeMidiFigures(std::ostream& out) const;

  std::filesystem::path reportPath_;
  AudioEngine& audio_;
  std::optional<double> firstFrameSeconds_;
  std::optional<long> residentKilobytes_;
  std::optional<Clock::time_point> lastInput_;
  std::vector<std::unique_ptr<MeasuredVoice>> voices_;
  std::vector<PendingPlay> pending_;
  std::vector<double> latenciesMs_;
  std::vector<double> frameCpuMs_;
  std::optional<Clock::time_point> frameStart_;
  std::vector<double> frameWallMs_;  // each frame's wall time once the samples are ready
  long framesDrawn_ = 0;
  long scenePictures_ = 0;
};

}  // namespace plectrum::desktop
