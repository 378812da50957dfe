// SDL events into the controller's input: the mouse from the bottom left, presses and keys seen
// by one read only, the touch mode in which the mouse acts as one finger, and the controller
// reading after each event that can start or stop a note.
#include "desktop/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/test_rig.h"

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

SDL_Event keyEvent(bool down, SDL_Scancode code, bool repeat = false, Uint16 modifiers = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = modifiers;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(SdlInputTest, MouseIsInPixelsFromTheBottomLeftAndPressesLastOneFrame) {
  SdlInput input(false, 800, 480);
  input.markRead();
  input.handle(mouseButton(true, 100, 30));
  EXPECT_TRUE(input.mouseButtonDown());
  EXPECT_FALSE(input.mouseButtonUp());
  EXPECT_NEAR(input.mousePosition().x, 100.5f, 1e-4);
  EXPECT_NEAR(input.mousePosition().y, 480 - 30.5f, 1e-4);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.isPhone());
  input.markRead();
  EXPECT_FALSE(input.mouseButtonDown());
  input.handle(mouseButton(false, 100, 30));
  EXPECT_TRUE(input.mouseButtonUp());
}

TEST(SdlInputTest, KeysGoDownAndUpOnceAndIgnoreRepeats) {
  SdlInput input(false, 800, 480);
  input.markRead();
  input.handle(keyEvent(true, SDL_SCANCODE_Q));
  input.handle(keyEvent(true, SDL_SCANCODE_LEFTBRACKET));
  EXPECT_TRUE(input.keyDown(Key::Q));
  EXPECT_TRUE(input.keyDown(Key::LeftBracket));
  EXPECT_FALSE(input.keyDown(Key::W));
  input.markRead();
  input.handle(keyEvent(true, SDL_SCANCODE_Q, true));
  EXPECT_FALSE(input.keyDown(Key::Q));
  input.handle(keyEvent(false, SDL_SCANCODE_Q));
  EXPECT_TRUE(input.keyUp(Key::Q));
}

// Ctrl+Q, Alt+Tab and the like are shortcuts: with Ctrl, Alt or Super held a key plays nothing
// (Shift alone does not count), but the release of a key pressed before the modifier is read.
TEST(SdlInputTest, AKeyHeldWithCtrlAltOrSuperIsNoNote) {
  SdlInput input(false, 800, 480);
  for (Uint16 modifier : {KMOD_LCTRL, KMOD_RCTRL, KMOD_LALT, KMOD_RALT, KMOD_LGUI, KMOD_RGUI}) {
    input.markRead();
    EXPECT_FALSE(input.handle(keyEvent(true, SDL_SCANCODE_Q, false, modifier))) << modifier;
    EXPECT_FALSE(input.keyDown(Key::Q)) << modifier;
  }
  input.markRead();
  EXPECT_TRUE(input.handle(keyEvent(true, SDL_SCANCODE_TAB, false, KMOD_LSHIFT)));
  EXPECT_TRUE(input.keyDown(Key::Tab));
  input.markRead();
  EXPECT_TRUE(input.handle(keyEvent(false, SDL_SCANCODE_TAB, false, KMOD_LCTRL)));
  EXPECT_TRUE(input.keyUp(Key::Tab));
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
    input.markRead();
    for (const SDL_Event& e : frame.events) input.handle(e);
    ASSERT_EQ(input.touchCount(), frame.count);
    if (frame.count > 0) {
      EXPECT_EQ(input.touch(0).phase, frame.phase);
    }
  }
}

TEST(SdlInputTest, AClickWithinOneFrameStillBeginsBeforeItEnds) {
  SdlInput input(true, 800, 480);
  input.markRead();
  input.handle(mouseButton(true, 50, 50));
  input.handle(mouseButton(false, 50, 50));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  input.markRead();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  input.markRead();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(SdlInputTest, FingersOfATouchScreenAreTouchesInPixels) {
  SdlInput input(true, 800, 480);
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.25f;
  input.markRead();
  input.handle(down);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_FLOAT_EQ(input.touch(0).position.x, 200);
  EXPECT_FLOAT_EQ(input.touch(0).position.y, 360);
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A finger keeps its id from the touch that begins to the one that ends, while the list's order
// shifts under it as another finger lifts; the mouse in touch mode has an id of its own.
TEST(SdlInputTest, FingersKeepTheirIdsWhileOthersComeAndGo) {
  SdlInput input(true, 800, 480);
  struct Frame {
    std::vector<SDL_Event> events;
    std::vector<std::pair<std::int64_t, TouchPhase>> touches;
  };
  const Frame frames[] = {
      {{fingerEvent(SDL_FINGERDOWN, 7, 0.1f, 0.1f), fingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f)},
       {{7, TouchPhase::Began}, {9, TouchPhase::Began}}},
      {{fingerEvent(SDL_FINGERUP, 7, 0.1f, 0.1f), fingerEvent(SDL_FINGERMOTION, 9, 0.6f, 0.5f)},
       {{7, TouchPhase::Ended}, {9, TouchPhase::Moved}}},
      {{mouseButton(true, 10, 10)}, {{9, TouchPhase::Stationary}, {-1, TouchPhase::Began}}},
      {{fingerEvent(SDL_FINGERDOWN, 7, 0.2f, 0.2f)},
       {{9, TouchPhase::Stationary}, {-1, TouchPhase::Stationary}, {7, TouchPhase::Began}}},
  };
  for (const Frame& frame : frames) {
    input.markRead();
    for (const SDL_Event& e : frame.events) input.handle(e);
    std::vector<std::pair<std::int64_t, TouchPhase>> seen;
    for (int i = 0; i < input.touchCount(); ++i) {
      seen.push_back({input.touch(i).fingerId, input.touch(i).phase});
    }
    EXPECT_EQ(seen, frame.touches);
  }
  EXPECT_NEAR(input.touch(0).position.x, 480, 1e-3) << "the finger that stayed has moved";
}

// SDL also reports a touch screen's taps as mouse clicks: the mouse without touch mode, never
// a second finger in touch mode.
TEST(SdlInputTest, TapsReportedAsMouseClicksCountOnce) {
  for (bool touchMode : {false, true}) {
    SdlInput input(touchMode, 800, 480);
    SDL_Event tap = mouseButton(true, 20, 20);
    tap.button.which = SDL_TOUCH_MOUSEID;
    input.markRead();
    input.handle(tap);
    EXPECT_EQ(input.mouseButtonDown(), !touchMode);
    EXPECT_EQ(input.touchCount(), 0);
  }
}

// Which events the controller must read at once: presses, releases, fingers and drags; not a
// hover, a key it does not read, a repeat, or (on the phone) Escape, which plays nothing.
TEST(SdlInputTest, EventsThatCanStartOrStopANoteAskForARead) {
  struct Case {
    bool touchMode;
    std::vector<SDL_Event> before;
    SDL_Event event;
    bool readNow;
  };
  const Case cases[] = {
      {false, {}, keyEvent(true, SDL_SCANCODE_TAB), true},
      {false, {}, keyEvent(false, SDL_SCANCODE_RETURN), true},
      {false, {}, keyEvent(true, SDL_SCANCODE_TAB, true), false},
      {false, {}, keyEvent(true, SDL_SCANCODE_F1), false},
      {true, {}, keyEvent(true, SDL_SCANCODE_ESCAPE), false},
      {true, {}, keyEvent(true, SDL_SCANCODE_TAB), false},
      {false, {}, mouseButton(true, 5, 5), true},
      {false, {}, mouseButton(false, 5, 5), true},
      {false, {}, mouseMotion(5, 5), false},
      {false, {mouseButton(true, 5, 5)}, mouseMotion(9, 5), true},
      {true, {}, mouseMotion(5, 5), false},
      {true, {mouseButton(true, 5, 5)}, mouseMotion(9, 5), true},
  };
  for (const Case& c : cases) {
    SdlInput input(c.touchMode, 800, 480);
    for (const SDL_Event& e : c.before) input.handle(e);
    EXPECT_EQ(input.handle(c.event), c.readNow)
        << "event type " << c.event.type << " touch mode " << c.touchMode;
  }
}

// The controller on the in-memory platform, fed by SdlInput the way the program feeds it: a read
// after each event that asks for one, and one more in the frame.
struct SdlFedRig {
  explicit SdlFedRig(bool touchMode) : input(touchMode, 800, 480) {
    rig.startAndPlay();
    rig.script->platform.input = &input;
  }
  void betweenTwoFrames(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) {
      if (!input.handle(e)) continue;
      rig.script->ProcessInput();
      input.markRead();
    }
    rig.script->ProcessInput();
    input.markRead();
  }
  // Puts fret 3 of string 1 under window pixel (x, y); its note id.
  int fretAt(int x, int y) {
    fake::FakeSceneObject& fret = rig.fretCollider(1, 3);
    rig.picker.targets.insert(rig.picker.targets.begin(),
                              {Vec2{x + 0.5f, 480 - y - 0.5f}, PickHit{&fret, true}});
    const StartScript& s = *rig.script;
    return s.firstNoteId + s.startString[1] - s.guitarNoteCorrection[1] + std::stoi(fret.name());
  }
  bool releasing(int stringId, int noteId) const {
    return rig.script->stopIds[noteId][stringId] > 0;
  }

  fake::TestRig rig;
  SdlInput input;
};

TEST(EventByEventTest, EveryTapOfABurstOrATrillBetweenTwoFramesIsPlayed) {
  SdlFedRig fed(false);
  fed.betweenTwoFrames({keyEvent(true, SDL_SCANCODE_TAB), keyEvent(false, SDL_SCANCODE_TAB),
                        keyEvent(true, SDL_SCANCODE_TAB), keyEvent(false, SDL_SCANCODE_TAB),
                        keyEvent(true, SDL_SCANCODE_TAB), keyEvent(true, SDL_SCANCODE_E),
                        keyEvent(false, SDL_SCANCODE_TAB), keyEvent(true, SDL_SCANCODE_TAB)});
  EXPECT_EQ(fed.rig.voice(1, 28).playCount, 4);
  EXPECT_EQ(fed.rig.voice(2, 33).playCount, 1);
  EXPECT_FALSE(fed.releasing(1, 28)) << "the last press holds its note";
}

TEST(EventByEventTest, AClickWithinOneFrameStartsTheFretsNoteAndReleasesIt) {
  for (bool touchMode : {false, true}) {
    SdlFedRig fed(touchMode);
    int note = fed.fretAt(300, 200);
    fed.betweenTwoFrames({mouseButton(true, 300, 200), mouseButton(false, 300, 200)});
    EXPECT_EQ(fed.rig.voice(1, note).playCount, 1) << "touch mode " << touchMode;
    EXPECT_TRUE(fed.releasing(1, note)) << "touch mode " << touchMode;
  }
}

// Two fingers of a touch screen, as SDL reports them, each bend the note of their own string:
// one on fret 2 of string 2 (its row at y 300..400 from the bottom), one on fret 3 of string 4
// (at 50..150), both rows 100 px tall; the first lifts, and the other still bends its own.
TEST(EventByEventTest, TwoFingersBendTheirOwnStrings) {
  SdlFedRig fed(true);
  fake::TestRig& rig = fed.rig;
  rig.picker.areas.push_back({{300, 300, 50, 100}, &rig.fretCollider(2, 2)});
  rig.picker.areas.push_back({{350, 50, 50, 100}, &rig.fretCollider(4, 3)});
  // SDL's fingers are at fractions of the window from its top left.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    return fingerEvent(type, id, x / 800.0f, 1.0f - y / 480.0f);
  };
  rig.script->fingerBends = "yes";
  const StartScript& s = *rig.script;
  fake::FakeVoice& two = rig.voice(2, s.firstNoteId + s.startString[2] + 2);
  fake::FakeVoice& four = rig.voice(4, s.firstNoteId + s.startString[4] + 3);
  fed.betweenTwoFrames(
      {finger(SDL_FINGERDOWN, 11, 325, 350), finger(SDL_FINGERDOWN, 22, 375, 100)});
  fed.betweenTwoFrames(
      {finger(SDL_FINGERMOTION, 22, 375, 140), finger(SDL_FINGERMOTION, 11, 325, 400)});
  EXPECT_NEAR(two.pitchBend, 1.0f, 0.02);
  EXPECT_NEAR(four.pitchBend, 0.8f, 0.02);
  fed.betweenTwoFrames({finger(SDL_FINGERUP, 11, 325, 360), finger(SDL_FINGERMOTION, 22, 375, 75)});
  EXPECT_NEAR(four.pitchBend, 0.5f, 0.02);
  EXPECT_NEAR(two.pitchBend, 1.0f, 0.02) << "a lifted finger's note keeps its pitch as it fades";
  EXPECT_EQ(two.playCount + four.playCount, 2);
  EXPECT_TRUE(fed.releasing(2, s.fingerKeys[2]));
  EXPECT_FALSE(fed.releasing(4, s.fingerKeys[4]));
}

}  // namespace
}  // namespace plectrum::desktop
