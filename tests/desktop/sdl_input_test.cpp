// SDL events into the controller's input: the mouse from the bottom left, presses and keys for
// one frame only, and the touch mode in which the mouse acts as one finger.
#include "desktop/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace plectrum::desktop
