// SDL events into the controller's input: the mouse from the bottom left, presses and keys for
// one frame only, and the touch mode in which the mouse acts as one finger.
#include "desktop/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "desktop/program/main_loop.h"
#include "desktop/program/timer_scheduler.h"

namespace plectrum::desktop {
namespace {

SDL_Event mouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event keyEvent(bool down, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(SdlInputTest, MouseIsInPixelsFromTheBottomLeftAndPressesLastOneFrame) {
  SdlInput input(false, 800, 480);
  input.beginFrame();
  input.handle(mouseButton(true, 100, 30));
  EXPECT_TRUE(input.mouseButtonDown());
  EXPECT_FALSE(input.mouseButtonUp());
  EXPECT_NEAR(input.mousePosition().x, 100.5f, 1e-4);
  EXPECT_NEAR(input.mousePosition().y, 480 - 30.5f, 1e-4);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.isPhone());
  input.beginFrame();
  EXPECT_FALSE(input.mouseButtonDown());
  input.handle(mouseButton(false, 100, 30));
  EXPECT_TRUE(input.mouseButtonUp());
}

TEST(SdlInputTest, KeysGoDownAndUpOnceAndIgnoreRepeats) {
  SdlInput input(false, 800, 480);
  input.beginFrame();
  input.handle(keyEvent(true, SDL_SCANCODE_Q));
  input.handle(keyEvent(true, SDL_SCANCODE_LEFTBRACKET));
  EXPECT_TRUE(input.keyDown(Key::Q));
  EXPECT_TRUE(input.keyDown(Key::LeftBracket));
  EXPECT_FALSE(input.keyDown(Key::W));
  input.beginFrame();
  input.handle(keyEvent(true, SDL_SCANCODE_Q, true));
  EXPECT_FALSE(input.keyDown(Key::Q));
  input.handle(keyEvent(false, SDL_SCANCODE_Q));
  EXPECT_TRUE(input.keyUp(Key::Q));
}

// A drag with the mouse in touch mode is one finger: began, moved, stationary, ended, gone.
TEST(SdlInputTest, InTouchModeTheMouseIsOneFinger) {
  SdlInput input(true, 800, 480);
  EXPECT_TRUE(input.isPhone());
  struct Frame {
    std::vector<SDL_Event> events;
    int count;
    TouchPhase phase;
  };
  const Frame frames[] = {
      {{mouseButton(true, 10, 100)}, 1, TouchPhase::Began},
      {{mouseMotion(10, 160), mouseMotion(10, 200)}, 1, TouchPhase::Moved},
      {{}, 1, TouchPhase::Stationary},
      {{mouseButton(false, 10, 260)}, 1, TouchPhase::Ended},
      {{}, 0, TouchPhase::Ended},
  };
  for (const Frame& frame : frames) {
    input.beginFrame();
    for (const SDL_Event& e : frame.events) input.handle(e);
    ASSERT_EQ(input.touchCount(), frame.count);
    if (frame.count > 0) {
      EXPECT_EQ(input.touch(0).phase, frame.phase);
    }
  }
}

TEST(SdlInputTest, AClickWithinOneFrameStillBeginsBeforeItEnds) {
  SdlInput input(true, 800, 480);
  input.beginFrame();
  input.handle(mouseButton(true, 50, 50));
  input.handle(mouseButton(false, 50, 50));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(SdlInputTest, FingersOfATouchScreenAreTouchesInPixels) {
  SdlInput input(true, 800, 480);
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.25f;
  input.beginFrame();
  input.handle(down);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_FLOAT_EQ(input.touch(0).position.x, 200);
  EXPECT_FLOAT_EQ(input.touch(0).position.y, 360);
}

// SDL also reports a touch screen's taps as mouse clicks: the mouse without touch mode, never
// a second finger in touch mode.
TEST(SdlInputTest, TapsReportedAsMouseClicksCountOnce) {
  for (bool touchMode : {false, true}) {
    SdlInput input(touchMode, 800, 480);
    SDL_Event tap = mouseButton(true, 20, 20);
    tap.button.which = SDL_TOUCH_MOUSEID;
    input.beginFrame();
    input.handle(tap);
    EXPECT_EQ(input.mouseButtonDown(), !touchMode);
    EXPECT_EQ(input.touchCount(), 0);
  }
}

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
