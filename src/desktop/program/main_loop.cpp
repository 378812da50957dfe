// The main loop and its fixed-step clock.
#include "desktop/program/main_loop.h"

#include <algorithm>

namespace plectrum::desktop {

int FixedStepClock::stepsDue(double now) {
  if (!next_) next_ = now + kStep;
  int steps = 0;
  while (*next_ <= now && steps < kMaxStepsAtOnce) {
    *next_ += kStep;
    ++steps;
  }
  if (*next_ <= now) next_ = now + kStep;
  return steps;
}

namespace {

class MainLoop {
 public:
  explicit MainLoop(const LoopHooks& hooks) : hooks_(hooks), nextFrame_(hooks.now()) {}

  void run() {
    while (!quit_) {
      serve(std::max(0.0, wakeTime() - hooks_.now()));
      if (quit_) return;
      double now = hooks_.now();
      if (hooks_.runTimers(now)) framesOwed_ = kSettleFrames;
      runFixedSteps(now);
      if (frameWanted() && now >= nextFrame_) drawFrame(now);
      if (hooks_.quitRequested()) return;
    }
  }

 private:
  bool frameWanted() const { return framesOwed_ > 0 || hooks_.animating(); }

  // The earliest of: the next frame while one is wanted, the next fixed step, the next timer.
  double wakeTime() const {
    double wake = hooks_.now() + kLongestWait;
    if (frameWanted()) wake = std::min(wake, nextFrame_);
    if (std::optional<double> step = fixed_.nextStep()) wake = std::min(wake, *step);
    if (std::optional<double> due = hooks_.nextTimerDue()) wake = std::min(wake, *due);
    return wake;
  }

  void serve(double seconds) {
    int handled = hooks_.serveEvents(seconds);
    if (handled < 0) quit_ = true;
    if (handled > 0) framesOwed_ = kSettleFrames;
  }

  // When the steps' work ends (the intro turns into its last screen, a release ends) the
  // frames that follow show where it ended.
  void runFixedSteps(double now) {
    if (!hooks_.fixedStepsWanted()) {
      fixed_.stop();
      return;
    }
    for (int steps = fixed_.stepsDue(now); steps > 0; --steps) hooks_.fixedTick();
    if (!hooks_.fixedStepsWanted()) framesOwed_ = kSettleFrames;
  }

  void drawFrame(double now) {
    // Keep the cadence while frames follow each other; after a pause, start it afresh.
    double period = hooks_.framePeriod();
    nextFrame_ = now - nextFrame_ < period ? nextFrame_ + period : now + period;
    if (framesOwed_ > 0) --framesOwed_;
    bool changed = hooks_.drawFrame([this](double seconds) { serve(seconds); });
    if (changed) framesOwed_ = std::max(framesOwed_, 1);
  }

  const LoopHooks& hooks_;
  double nextFrame_;
  int framesOwed_ = kSettleFrames;
  FixedStepClock fixed_;
  bool quit_ = false;
};

}  // namespace

void runMainLoop(const LoopHooks& hooks) {
  MainLoop(hooks).run();
}

}  // namespace plectrum::desktop
