// The main loop on a simulated clock: it waits on events between frames, draws only while
// something changes, keeps the fixed steps at 50 Hz while they are wanted, and runs timers when
// they fall due.
#include "desktop/program/main_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "desktop/program/timer_scheduler.h"

namespace plectrum::desktop {
namespace {

// A program whose waits pass on a clock of its own: a wait ends at its timeout or at the next
// scripted event, whichever comes first.
struct SimulatedProgram {
  explicit SimulatedProgram(double endAt) : endAt(endAt) {
    hooks.now = [this] { return clock; };
    hooks.serveEvents = [this](double seconds) { return serve(seconds); };
    hooks.nextTimerDue = [this] { return timers.nextDue(); };
    hooks.runTimers = [this](double now) { return timers.runDue(now); };
    hooks.fixedStepsWanted = [this] { return clock >= stepsFrom && stepsLeft > 0; };
    hooks.fixedTick = [this] {
      ticks.push_back(clock);
      --stepsLeft;
    };
    hooks.animating = [this] { return clock >= animateFrom && clock < animateUntil; };
    hooks.drawFrame = [this](const std::function<void(double)>& serveWhileDrawing) {
      frames.push_back(clock);
      clock += drawingSeconds;
      if (drawingSeconds > 0) serveWhileDrawing(kDrawingPoll);
      return false;
    };
    hooks.quitRequested = [] { return false; };
    hooks.framePeriod = [this] { return framePeriod; };
  }

  int serve(double seconds) {
    ++waits;
    if (seconds < 0) ADD_FAILURE() << "negative wait";
    double until = std::min(clock + seconds, endAt);
    if (!events.empty() && events.front() <= until) {
      clock = std::max(clock, events.front());
      events.pop_front();
      handled.push_back(clock);
      return 1;
    }
    clock = until;
    return clock >= endAt ? -1 : 0;
  }

  int framesBetween(double from, double to) const {
    int count = 0;
    for (double at : frames) count += at >= from && at < to;
    return count;
  }

  void run() { runMainLoop(hooks); }

  double clock = 0;
  double endAt;
  std::deque<double> events;
  double stepsFrom = -1;
  int stepsLeft = 0;  // the fixed steps' work, done one step at a time
  double animateFrom = -1, animateUntil = -1;
  double drawingSeconds = 0;
  double framePeriod = kDefaultFramePeriod;
  TimerScheduler timers;
  LoopHooks hooks;
  int waits = 0;
  std::vector<double> frames, ticks, handled;
};

TEST(MainLoopTest, IdleItWaitsLongAndDrawsNothing) {
  SimulatedProgram program(60.0);
  program.run();
  EXPECT_EQ(program.framesBetween(0, 1), kSettleFrames);
  EXPECT_EQ(program.framesBetween(1, 60), 0);
  EXPECT_LE(program.waits, 60 / kLongestWait + 10);
}

// Each event is served as it comes, and the frames that follow it come at once and then at most
// 60 a second, then stop.
TEST(MainLoopTest, AnEventIsServedAtOnceAndDrawnInTheNextFrames) {
  SimulatedProgram program(10.0);
  program.events = {3.0, 3.001, 7.5};
  program.run();
  EXPECT_EQ(program.handled, (std::vector<double>{3.0, 3.001, 7.5}));
  // The second event came after the first frame: it is owed frames of its own.
  ASSERT_EQ(program.framesBetween(2.9, 4), kSettleFrames + 1);
  EXPECT_NEAR(program.frames[kSettleFrames], 3.0, 0.0011);
  EXPECT_NEAR(program.frames[kSettleFrames + 1] - program.frames[kSettleFrames],
              kDefaultFramePeriod, 0.0011);
  EXPECT_EQ(program.framesBetween(7.5, 7.501), 1);
  EXPECT_EQ(program.framesBetween(7.501, 10), kSettleFrames - 1);
}

// As many frames a second as the display shows, whatever its refresh rate.
TEST(MainLoopTest, WhileSomethingMovesItDrawsAtTheDisplaysRate) {
  for (double hertz : {60.0, 30.0, 144.0}) {
    SimulatedProgram program(5.0);
    program.framePeriod = 1.0 / hertz;
    program.animateFrom = 1.0;
    program.animateUntil = 3.0;
    program.run();
    EXPECT_NEAR(program.framesBetween(1.0, 3.0), 2 * hertz, 2) << hertz << " Hz";
    EXPECT_LE(program.framesBetween(3.1, 5.0), 0) << hertz << " Hz";
  }
}

// The envelope's steps keep their 50 Hz without a frame drawn for them.
TEST(MainLoopTest, FixedStepsRunAt50HzWhileWantedAndDrawNothing) {
  SimulatedProgram program(5.0);
  program.stepsFrom = 1.0;
  program.stepsLeft = 50;
  program.run();
  ASSERT_EQ(program.ticks.size(), 50u);
  EXPECT_NEAR(program.ticks.back() - program.ticks.front(), 49 * FixedStepClock::kStep, 0.002);
  for (size_t i = 1; i < program.ticks.size(); ++i) {
    EXPECT_NEAR(program.ticks[i] - program.ticks[i - 1], FixedStepClock::kStep, 0.0011);
  }
  EXPECT_EQ(program.framesBetween(0.5, program.ticks.back()), 0);
  EXPECT_EQ(program.framesBetween(program.ticks.back(), 5.0), kSettleFrames)
      << "where the steps left off";
}

TEST(MainLoopTest, TimersRunWhenDueAndTheirEffectIsDrawn) {
  SimulatedProgram program(10.0);
  double ranAt = -1;
  program.timers.startTimer(4.25f, [&] { ranAt = program.clock; });
  program.run();
  EXPECT_NEAR(ranAt, 4.25, 0.0011);
  EXPECT_EQ(program.framesBetween(4.25, 4.251), 1);
  EXPECT_EQ(program.framesBetween(4.25, 5.0), kSettleFrames);
}

// Input that arrives while a frame is drawn is served within the frame, not after it.
TEST(MainLoopTest, EventsAreServedWhileAFrameIsDrawn) {
  SimulatedProgram program(3.0);
  program.drawingSeconds = 0.010;
  program.animateFrom = 1.0;
  program.animateUntil = 2.0;
  program.events = {1.5};
  program.run();
  ASSERT_EQ(program.handled.size(), 1u);
  EXPECT_LT(program.handled[0] - 1.5, program.drawingSeconds);
}

TEST(MainLoopTest, TimerTasksRunOnceWhenDueInTheirOrder) {
  TimerScheduler scheduler;
  std::vector<int> ran;
  scheduler.startTimer(2.0f, [&] { ran.push_back(2); });
  scheduler.startTimer(1.0f, [&] { ran.push_back(1); });
  EXPECT_EQ(scheduler.nextDue(), 1.0);
  EXPECT_FALSE(scheduler.runDue(0.5));
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(scheduler.runDue(3.0));
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(scheduler.nextDue(), std::nullopt);
  scheduler.startTimer(180.0f, [&] { ran.push_back(3); });
  scheduler.runDue(182.0);
  EXPECT_EQ(ran.size(), 2u);
  scheduler.runDue(183.0);
  EXPECT_EQ(ran.size(), 3u);
}

// A task started between the loop's turns (a press served after a long wait) counts from the
// moment it is started, not from the loop's last turn.
TEST(MainLoopTest, ATimerCountsFromWhenItIsStarted) {
  double clock = 0.0;
  TimerScheduler scheduler([&] { return clock; });
  scheduler.runDue(0.0);
  clock = 0.5;
  bool ran = false;
  scheduler.startTimer(0.03f, [&] { ran = true; });
  EXPECT_NEAR(*scheduler.nextDue(), 0.53, 1e-6);
  EXPECT_FALSE(scheduler.runDue(0.5));
  EXPECT_TRUE(scheduler.runDue(0.531));
  EXPECT_TRUE(ran);
}

TEST(MainLoopTest, AFixedStepClockCatchesUpAfterAStallNoFurtherThanItsLimit) {
  FixedStepClock clock;
  EXPECT_EQ(clock.stepsDue(1.0), 0);
  EXPECT_EQ(clock.stepsDue(1.019), 0);
  EXPECT_EQ(clock.stepsDue(1.021), 1);
  EXPECT_EQ(clock.stepsDue(6.0), FixedStepClock::kMaxStepsAtOnce);
  EXPECT_EQ(clock.stepsDue(6.0), 0);
  clock.stop();
  EXPECT_EQ(clock.stepsDue(100.0), 0);
}

}  // namespace
}  // namespace plectrum::desktop
