// Keyboard play: the 24 playing keys, their notes and strings, and the keys that do nothing.
#include <gtest/gtest.h>

#include <set>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::TestRig;

// Simulates key presses on a test rig and checks which note and string a playing key starts, and
// when a key starts nothing. The fixture starts the rig and puts the script in "ready" mode; press
// and release then set the input and run one frame, after which the tests read the voices' play
// counts and the script's arrays. The table drives the first test row by row, while the others
// name their keys directly.
struct KeyRow {
  Key key;
  int noteId;
  int stringId;
};

const KeyRow kKeys[] = {
    {Key::Tab, 28, 1},       {Key::Alpha1, 29, 1},
    {Key::Q, 30, 1},         {Key::Alpha2, 31, 1},
    {Key::W, 32, 1},         {Key::E, 33, 2},
    {Key::Alpha4, 34, 2},    {Key::R, 35, 2},
    {Key::Alpha5, 36, 2},    {Key::T, 37, 2},
    {Key::Alpha6, 38, 3},    {Key::Y, 39, 3},
    {Key::U, 40, 3},         {Key::Alpha8, 41, 3},
    {Key::I, 42, 3},         {Key::Alpha9, 43, 4},
    {Key::O, 44, 4},         {Key::P, 45, 4},
    {Key::Minus, 46, 4},     {Key::LeftBracket, 47, 5},
    {Key::Equals, 48, 5},    {Key::RightBracket, 49, 5},
    {Key::Backspace, 50, 5}, {Key::Return, 51, 5},
};

class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.startUp();
    s.mainMode = "ready";
  }
  void press(std::set<Key> keys) {
    rig.input.keysDown = std::move(keys);
    rig.frame();
  }
  void release(std::set<Key> keys) {
    rig.input.keysUp = std::move(keys);
    rig.frame();
  }
  // Sums over strings 1 to 6 and all notes, so a voice started on an unexpected string or note is
  // counted too.
  int totalPlays() {
    int plays = 0;
    for (int string = 1; string <= 6; ++string) {
      for (int note = 0; note < kNoteCount; ++note) plays += rig.voice(string, note).playCount;
    }
    return plays;
  }

  TestRig rig;
  // Must stay below rig: members are initialised in declaration order, and this reference binds to
  // rig's script.
  StartScript& s = *rig.script;
};

TEST_F(KeyboardPlay, EachKeyStartsAndReleasesItsNoteOnItsString) {
  for (const KeyRow& row : kKeys) {
    SCOPED_TRACE(row.noteId);
    press({row.key});
    EXPECT_EQ(rig.voice(row.stringId, row.noteId).playCount, 1);
    EXPECT_EQ(s.fingerKeys[row.stringId], row.noteId);
    EXPECT_EQ(s.mainMessage, "S. " + std::to_string(row.stringId) + "\n" + s.allNote[row.noteId]);
    release({row.key});
    EXPECT_GT(s.stopIds[row.noteId][row.stringId], 0);
    EXPECT_EQ(s.stringKeys[row.stringId], 0);
  }
  // One play per row; a key that also started a second voice would push the sum above 24.
  EXPECT_EQ(totalPlays(), 24);
}

TEST_F(KeyboardPlay, RetuningDoesNotMoveTheKeys) {
  s.firstNoteId = 10;
  s.startString[1] = 2;
  press({Key::Tab});
  EXPECT_EQ(rig.voice(1, 28).playCount, 1);
}

TEST_F(KeyboardPlay, ALaterKeyOnTheSameStringReplacesTheHeldNote) {
  press({Key::E});
  press({Key::R});
  EXPECT_GT(s.stopIds[33][2], 0);
  EXPECT_EQ(s.fingerKeys[2], 35);
  // Cleared so that only the release on the next line can make it positive again.
  s.stopIds[33][2] = 0;
  release({Key::E});  // asks again for the release of E's note; R sounds on
  EXPECT_GT(s.stopIds[33][2], 0);
  EXPECT_EQ(s.startIds[35][2], 1.0f);

  press({Key::Tab, Key::Alpha1});  // in table order: Alpha1 replaces Tab at once
  EXPECT_EQ(s.fingerKeys[1], 29);
  EXPECT_GT(s.stopIds[28][1], 0);
}

// E (33) and R (35) on string 2: the second key moves the first key's voice; lifting keys
// pulls off to the key still held, or ends the note with the last key.
TEST_F(KeyboardPlay, KeysOfOneStringHeldTogetherHammerOnAndPullOff) {
  s.legato = "yes";
  fake::FakeVoice& picked = rig.voice(2, 33);
  press({Key::E});
  press({Key::R});
  EXPECT_EQ(totalPlays(), 1) << "a hammer-on picks nothing";
  EXPECT_EQ(picked.pitchBend, 2.0f);
  EXPECT_EQ(s.mainMessage, "S. 2\n" + s.allNote[35]);
  release({Key::R});
  EXPECT_EQ(picked.pitchBend, 0.0f) << "pulled off to E";
  EXPECT_EQ(s.stopIds[33][2], 0.0f);
  press({Key::Alpha5});  // 36
  release({Key::E});     // the key under the hammer lifts: 36 sounds on
  EXPECT_EQ(picked.pitchBend, 3.0f);
  EXPECT_EQ(s.stopIds[33][2], 0.0f);
  release({Key::Alpha5});
  EXPECT_GT(s.stopIds[33][2], 0) << "the last key ends the picked voice";
  EXPECT_EQ(totalPlays(), 1);
  press({Key::E});
  EXPECT_EQ(picked.pitchBend, 0.0f) << "a new pick at its own pitch";
  EXPECT_EQ(totalPlays(), 2);
}

// Shift puts the palm on the strings for the notes struck while it is held, or with the switch
// on, from one press of Shift to the next. Each step's keys go down and up, then E is struck.
TEST_F(KeyboardPlay, ShiftMutesTheNotesItStrikesHeldOrSwitched) {
  struct Step {
    std::set<Key> down, up;
    bool muted;
  };
  struct Case {
    const char* switches;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"no", {{{Key::Shift}, {}, true}, {{}, {}, true}, {{}, {Key::Shift}, false}}},
      {"yes", {{{Key::Shift}, {Key::Shift}, true}, {{}, {}, true}, {{Key::Shift}, {}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    s.palmMuteSwitch = c.switches;
    s.palmMuted = false;
    for (const Step& step : c.steps) {
      press(step.down);
      release(step.up);
      press({Key::E});
      release({Key::E});
      EXPECT_EQ(rig.voice(2, 33).palmMuted, step.muted);
    }
  }
  s.palmMuteSwitch = "no";
  press({Key::Shift, Key::R});  // in one frame: the palm comes first
  EXPECT_TRUE(rig.voice(2, 35).palmMuted);
}

TEST_F(KeyboardPlay, UnusedKeysThePhoneAndOtherModesPlayNothing) {
  press({Key::Alpha3, Key::Alpha7, Key::Alpha0, Key::Escape});
  rig.input.phone = true;
  press({Key::Tab});
  // Switched off before the loop, so that the mode alone has to keep W silent.
  rig.input.phone = false;
  for (const char* mode : {"demo", "continue", "options"}) {
    s.mainMode = mode;
    press({Key::W});
  }
  EXPECT_EQ(totalPlays(), 0);
  EXPECT_EQ(rig.app.quitCount, 0);
}

TEST_F(KeyboardPlay, TwoHandsKeyOnlyChoosesTheStripNote) {
  s.twoHands = "yes";
  press({Key::U});
  EXPECT_EQ(totalPlays(), 0);
  // The key only stores note 40 for string 3; the voice starts with the later click on that
  // string's strip.
  EXPECT_EQ(s.specialId[3], 40);
  s.specialStrings->setActive(true);
  rig.mouseDownOn(rig.stripCollider(3));
  EXPECT_EQ(rig.voice(3, 40).playCount, 1);
}

}  // namespace
}  // namespace plectrum
