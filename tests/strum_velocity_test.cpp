// Strum velocity: the curve from the speed across the strings to the velocity, and the strikes
// it sets: a mouse drag or a moving finger across the strip strikes harder the faster it goes;
// a click, a tap and a key strike at the default.
#include "input/strum_velocity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::FakeVoice;
using fake::TestRig;

TEST(StrumVelocityCurve, RisesWithTheLogarithmOfTheSpeedBetweenItsEnds) {
  const float h = 480.0f, spacing = 0.135f * h;  // pixels between two strings
  struct Case {
    float stringsPerSecond;
    int velocity;
  };
  const Case cases[] = {{0, 40},  {4, 40},   {8, 40},    {16, 60},
                        {40, 87}, {80, 107}, {160, 127}, {1000, 127}};
  for (const Case& c : cases) {
    EXPECT_EQ(strumVelocity(c.stringsPerSecond * spacing, h), c.velocity) << c.stringsPerSecond;
  }
}

// Strip rows of 100 px from y 100 (string 1) to 700 (string 6); a key on string 2.
class StrumStrikes : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.startUp();
    s.mainMode = "ready";
    s.specialStrings->setActive(true);
    for (int string = 1; string <= 6; ++string) {
      rig.picker.areas.push_back(
          {{0, 100.0f * static_cast<float>(string), 100, 100}, &rig.stripCollider(string)});
    }
  }
  // The input's time and the timers' move on together.
  void at(double seconds) {
    if (seconds > rig.input.now) rig.scheduler.advance(static_cast<float>(seconds - rig.input.now));
    rig.input.now = seconds;
  }
  void mouse(Vec2 to, double seconds, bool down = false, bool up = false) {
    at(seconds);
    rig.input.mouse = to;
    rig.input.mouseDown = down;
    rig.input.mouseUp = up;
    rig.frame();
  }
  // A drag from above string 1 to below string 6 in the given time, in ten moves; the velocity
  // string 4's note was struck at.
  int strum(double seconds) {
    mouse({50, 60}, 0.0, true);
    for (int i = 1; i <= 10; ++i) mouse({50, 60.0f + 70.0f * i}, seconds * i / 10);
    mouse({50, 760}, seconds, false, true);
    return rig.voice(4, s.specialId[4]).velocity;
  }

  TestRig rig;
  StartScript& s = *rig.script;
};

TEST_F(StrumStrikes, AFasterDragStrikesHarder) {
  int lazy = strum(2.0);
  int brisk = strum(0.1);
  int hard = strum(0.02);
  EXPECT_EQ(lazy, kSlowStrumVelocity);
  EXPECT_GT(brisk, lazy);
  EXPECT_GT(hard, brisk);
  EXPECT_EQ(hard, 127);
  EXPECT_EQ(s.strikeVelocity, kDefaultVelocity) << "only the strum's own notes";
}

TEST_F(StrumStrikes, AnUpStrokeStrikesLighterThanADownStrokeAsFast) {
  int down = strum(0.1);
  mouse({50, 760}, 10.0, true);  // below string 6, then up across the strip
  for (int i = 1; i <= 10; ++i) mouse({50, 760.0f - 70.0f * i}, 10.0 + 0.1 * i / 10);
  mouse({50, 60}, 10.1, false, true);
  int up = rig.voice(4, s.specialId[4]).velocity;
  EXPECT_EQ(up, std::lround(down * kUpStrokeTouch));
  EXPECT_LT(up, down);
  // The next down-stroke, a while later, strikes at full strength again.
  mouse({50, 60}, 20.0, true);
  for (int i = 1; i <= 10; ++i) mouse({50, 60.0f + 70.0f * i}, 20.0 + 0.1 * i / 10);
  mouse({50, 760}, 20.1, false, true);
  EXPECT_EQ(rig.voice(4, s.specialId[4]).velocity, down);
}

TEST_F(StrumStrikes, AClickATapAndAKeyStrikeAtTheDefault) {
  strum(0.02);
  mouse({50, 350}, 5.0, true);  // a click on string 3
  mouse({50, 350}, 5.1, false, true);
  EXPECT_EQ(rig.voice(3, s.specialId[3]).velocity, kDefaultVelocity);
  rig.input.keysDown = {Key::E};  // note 33 on string 2
  rig.frame();
  EXPECT_EQ(rig.voice(2, 33).velocity, kDefaultVelocity);
  rig.input.phone = true;
  rig.input.touches = {{TouchPhase::Began, {50, 650}}};  // a tap on string 6
  rig.frame();
  rig.input.touches = {{TouchPhase::Ended, {50, 650}}};
  rig.frame();
  EXPECT_EQ(rig.voice(6, s.specialId[6]).velocity, kDefaultVelocity);
}

// A strum begun on string 1 strikes it at the strum's speed, as string 4: the press waits for
// the first motion, which a mouse or a touch screen reports every few milliseconds.
TEST_F(StrumStrikes, AStrumBegunOnAStringStrikesThatStringAtItsSpeedToo) {
  double start = 10.0;
  for (bool finger : {false, true}) {
    rig.input.phone = finger;
    for (double seconds : {2.0, 0.3, 0.05}) {
      int moves = static_cast<int>(seconds / 0.008);
      auto point = [&](int i) { return Vec2{50, 150.0f + 550.0f * i / moves}; };
      auto move = [&](int i, TouchPhase phase, bool down, bool up) {
        if (finger) {
          at(start + seconds * i / moves);
          rig.input.touches = {{phase, point(i)}};
          rig.frame();
        } else {
          mouse(point(i), start + seconds * i / moves, down, up);
        }
      };
      int plays = rig.voice(1, s.specialId[1]).playCount;
      move(0, TouchPhase::Began, true, false);  // on string 1
      for (int i = 1; i < moves; ++i) move(i, TouchPhase::Moved, false, false);
      move(moves, TouchPhase::Ended, false, true);
      int first = rig.voice(1, s.specialId[1]).velocity;
      EXPECT_EQ(first, rig.voice(4, s.specialId[4]).velocity) << finger << " " << seconds;
      EXPECT_NE(first, kDefaultVelocity) << finger << " " << seconds;
      EXPECT_EQ(rig.voice(1, s.specialId[1]).playCount, plays + 1) << "struck once";
      start += 5.0;
    }
  }
}

// A press on a string that does not move strikes it at the default once the wait is over, and a
// click released sooner strikes it then: nothing is struck twice, nothing lost.
TEST_F(StrumStrikes, APressOnAStringThatStaysStillStrikesAtTheDefault) {
  FakeVoice& string3 = rig.voice(3, s.specialId[3]);
  mouse({50, 350}, 1.0, true);
  EXPECT_EQ(string3.playCount, 0) << "waiting for the first motion";
  at(1.0 + kStrikeWaitSeconds * 0.9);
  EXPECT_EQ(string3.playCount, 0);
  at(1.0 + kStrikeWaitSeconds * 1.1);
  EXPECT_EQ(string3.playCount, 1);
  EXPECT_EQ(string3.velocity, kDefaultVelocity);
  mouse({50, 352}, 1.2);
  mouse({50, 352}, 1.3, false, true);
  EXPECT_EQ(string3.playCount, 1);

  mouse({50, 350}, 2.0, true);
  mouse({50, 350}, 2.01, false, true);
  EXPECT_EQ(string3.playCount, 2) << "a click strikes at its release";
  EXPECT_EQ(string3.velocity, kDefaultVelocity);
  at(3.0);
  EXPECT_EQ(string3.playCount, 2);
}

TEST_F(StrumStrikes, AFingerMovingAcrossTheStripStrikesAtItsSpeed) {
  rig.input.phone = true;
  auto touchAt = [&](TouchPhase phase, float y, double seconds) {
    at(seconds);
    rig.input.touches = {{phase, {50, y}}};
    rig.frame();
  };
  touchAt(TouchPhase::Began, 60, 0.0);
  touchAt(TouchPhase::Moved, 150, 0.5);   // a slow move onto string 1
  touchAt(TouchPhase::Moved, 250, 0.51);  // a quick one onto string 2
  EXPECT_LT(rig.voice(1, s.specialId[1]).velocity, rig.voice(2, s.specialId[2]).velocity);
}

}  // namespace
}  // namespace plectrum
