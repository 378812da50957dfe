// The main loop's clocks: fixed steps at 50 Hz whatever the frame rate, and timer tasks.
#include "desktop/program/main_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/program/timer_scheduler.h"

namespace plectrum::desktop {
namespace {

TEST(MainLoopTest, FixedStepsFollowTheTimeAt50Hz) {
  FixedStepClock clock;
  EXPECT_EQ(clock.stepsFor(0.01), 0);
  EXPECT_EQ(clock.stepsFor(0.011), 1);
  EXPECT_EQ(clock.stepsFor(1.0 / 60), 0);
  int total = 0;
  for (int frame = 0; frame < 60; ++frame) total += clock.stepsFor(1.0 / 60);
  EXPECT_NEAR(total, 50, 1);
  EXPECT_EQ(clock.stepsFor(5.0), FixedStepClock::kMaxStepsPerFrame);
  EXPECT_LE(clock.stepsFor(0.0), 1);
}

TEST(MainLoopTest, TimersRunOnceWhenDueInTheirOrder) {
  TimerScheduler scheduler;
  std::vector<int> ran;
  scheduler.startTimer(2.0f, [&] { ran.push_back(2); });
  scheduler.startTimer(1.0f, [&] { ran.push_back(1); });
  scheduler.runDue(0.5);
  EXPECT_TRUE(ran.empty());
  scheduler.runDue(3.0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  scheduler.startTimer(180.0f, [&] { ran.push_back(3); });
  scheduler.runDue(182.0);
  EXPECT_EQ(ran.size(), 2u);
  scheduler.runDue(183.0);
  EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace plectrum::desktop
