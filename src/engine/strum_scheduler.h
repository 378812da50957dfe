// The right hand in the engine: strokes of a chord, once or in a pattern at a tempo, each string
// struck at its own sample position, and a metronome click on the beats. The main thread hands
// commands over through a bounded lock-free queue (the Strummer calls); the audio thread runs
// the schedule between and within its blocks, so a stroke lands on the grid to the sample
// whatever the size of the device's buffers.
//
//   main thread:  strum(), startPattern(), changeChord(), stopPattern()
//   audio thread: each block, fireDue(limit) -> frames n; mix n frames (with addClick()); passed(n)
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/spsc_ring.h"
#include "platform/strummer.h"

namespace plectrum::engine {

// Where the strokes' strings go, on the audio thread. Never allocates, locks or waits.
class StrikeTarget {
 public:
  virtual ~StrikeTarget() = default;
  // velocity 1..127, as a pick's: how loud, and what a MIDI note of it says.
  virtual void strike(int stringId, int noteId, int velocity) = 0;
  virtual void release(int stringId, int noteId) = 0;
  // A string stopped short by the palm: it falls silent within a few tens of milliseconds.
  virtual void damp(int stringId, int noteId) = 0;
};

class StrumScheduler : public plectrum::Strummer {
 public:
  explicit StrumScheduler(StrikeTarget& target) : target_(target) {}
  StrumScheduler(const StrumScheduler&) = delete;
  StrumScheduler& operator=(const StrumScheduler&) = delete;

  // Main thread (one producer); never waits. A command that finds the queue full is dropped.
  void strum(const StrumChord& chord, StrumStep stroke, StrokeTouch touch) override;
  void startPattern(const StrumPattern& pattern, int tempo, bool clickOn,
                    const StrumChord& chord) override;
  void changeChord(const StrumChord& chord) override;
  void stopPattern() override;

  // Audio thread: takes the commands, fires every strike, damp and click due at the current
  // frame, and returns how many frames (1..limit) may be mixed before the next one is due.
  int fireDue(int limit);
  // Audio thread: adds the sounding click's next `frames` frames into mono.
  void addClick(float* mono, int frames);
  // Audio thread: `frames` frames were mixed since fireDue.
  void passed(int frames) { now_ += frames; }
  // Audio thread (or a test driving it): the frame the next mixed frame is.
  int64_t now() const { return now_; }

  // Pure: the frame, counted from the pattern's first step, on which step `step` begins. Exact
  // to the frame at any tempo, however long the pattern has run.
  static int64_t stepOnset(int64_t step, int tempo, int stepsPerBeat);
  // Pure: the frames between two strings of a pattern's stroke: a fortieth of the step, so a
  // slow pattern's strums spread wide and a fast one's close, within 2..20 ms.
  static int patternSpreadFrames(int tempo, int stepsPerBeat);

 private:
  enum class Kind : uint8_t { kStrum, kStart, kChord, kStop };
  struct Command {
    Kind kind = Kind::kStrum;
    StrumChord chord{};
    StrumStep stroke = StrumStep::kDown;
    StrokeTouch touch;
    StrumPattern pattern;
    int tempo = 0;
    bool clickOn = false;
  };
  enum class Action : uint8_t { kStrike, kDamp };
  struct Pending {
    int64_t at = 0;
    Action action = Action::kStrike;
    int8_t stringId = 0;
    int8_t noteId = 0;
    uint8_t velocity = 0;
  };
  static constexpr size_t kQueueCapacity = 64;
  static constexpr int kPendingCapacity = 64;

  void push(const Command& command);
  void apply(const Command& command);
  void playStep();
  void scheduleStroke(const StrumChord& chord, StrumStep stroke, StrokeTouch touch,
                      int spreadFrames);
  void schedule(const Pending& pending);
  void fire(const Pending& pending);
  void letGoChangedStrings();
  void letGoAll();
  void startClick(bool accent);

  StrikeTarget& target_;
  SpscRing<Command, kQueueCapacity> commands_;

  // The audio thread's own state.
  int64_t now_ = 0;
  bool running_ = false;
  StrumPattern pattern_;
  int tempo_ = 0;
  bool clickOn_ = false;
  StrumChord chord_{};
  bool chordChanged_ = false;
  int64_t anchor_ = 0;  // the frame of the run's step 0
  int64_t step_ = 0;    // the next step, counted from the anchor
  int64_t nextStepAt_ = 0;
  std::array<Pending, kPendingCapacity> pending_{};
  int pendingCount_ = 0;
  std::array<int, 7> sounding_{-1, -1, -1, -1, -1, -1, -1};  // per string, the note struck
  int clickFrame_ = -1;                                      // -1: no click sounding
  float clickHz_ = 0.0f;
};

}  // namespace plectrum::engine
