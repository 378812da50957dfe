// Chord boxes: the frets a box shows for a chord, its marks string by string (mirrored for a
// left-handed neck), and the screens that draw it for the current chord while boxes are on.
#include "fretboard/chord_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::Control;
using fake::ControlKind;
using fake::TestRig;

// The box starts at the nut, as first fret 1 with four frets, while no fret is above 4. Otherwise
// it starts at the lowest fretted note, ignoring 0 and -1, and is at least four frets tall:
// BarreAtFour spans 4 to 6 and is padded to four, while FiveFretsWide spans 5 to 9 and grows to
// five.
TEST(ChordBoxOf, ShowsTheNutOrTheChordsLowestFret) {
  struct Case {
    const char* name;
    std::vector<int> row;
    bool mirrored;
    // Expected marks string by string, then the first fret shown, then the number of frets.
    ChordBoxView box;
  };
  const Case cases[] = {
      {"OpenA", {-1, 0, 2, 2, 2, 0}, false, {{-1, 0, 2, 2, 2, 0}, 1, 4}},
      {"UpToTheFourthFret", {-1, -1, 0, 2, 4, 4}, false, {{-1, -1, 0, 2, 4, 4}, 1, 4}},
      {"NothingPlayed", {-1, -1, -1, -1, -1, -1}, false, {{-1, -1, -1, -1, -1, -1}, 1, 4}},
      {"BarreAtFour", {4, 6, 6, 5, 4, 4}, false, {{4, 6, 6, 5, 4, 4}, 4, 4}},
      {"HighWithOpenStrings", {0, 7, 9, 9, 0, -1}, false, {{0, 7, 9, 9, 0, -1}, 7, 4}},
      {"FiveFretsWide", {-1, 5, 9, 7, 6, 5}, false, {{-1, 5, 9, 7, 6, 5}, 5, 5}},
      {"NutToTwelfth", {1, 12, -1, 0, 0, 0}, false, {{1, 12, -1, 0, 0, 0}, 1, 12}},
      {"MirroredForTheLeftHand", {-1, 0, 2, 2, 1, 0}, true, {{0, 1, 2, 2, 0, -1}, 1, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(chordBoxOf(c.row, c.mirrored), c.box) << c.name;
}

class ChordBoxScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.startUp();
    s.currentChordStrings = {3, 2, 0, 0, 0, 3};
  }
  std::vector<const Control*> boxesIn(const std::string& mode) {
    s.mainMode = mode;
    rig.pass();
    return rig.gui.all(ControlKind::ChordBox);
  }

  TestRig rig;
  // Bound while the fixture is constructed, before SetUp runs, so rig has to stay declared above
  // it.
  StartScript& s = *rig.script;
};

TEST_F(ChordBoxScreens, RhythmAndTheChordEditorDrawTheCurrentChordInTheTopBar) {
  for (const char* mode : {"rhythm", "editChord"}) {
    std::vector<const Control*> boxes = boxesIn(mode);
    ASSERT_EQ(boxes.size(), 1u) << mode;
    EXPECT_EQ(boxes[0]->chordBox, (ChordBoxView{{3, 2, 0, 0, 0, 3}, 1, 4})) << mode;
    Rect r = boxes[0]->rect;
    EXPECT_LE(r.y + r.height, 0.15f * 480) << mode << ": inside the top bar";
    for (const Control& other : rig.gui.controls()) {
      if (other.kind != ControlKind::Button || other.rect.y > 0.15f * 480) continue;
      // Buttons starting within the bar's height are compared sideways alone; edges that just
      // touch count as apart.
      bool apart = other.rect.x + other.rect.width <= r.x || r.x + r.width <= other.rect.x;
      EXPECT_TRUE(apart) << mode << ": the box covers button " << other.caption;
    }
  }
}

TEST_F(ChordBoxScreens, FollowsTheChordAndTheHandAndHidesWhenSwitchedOff) {
  s.currentChordStrings = {-1, -1, 0, 2, 3, 2};
  s.leftHanded = "yes";
  std::vector<const Control*> boxes = boxesIn("rhythm");
  ASSERT_EQ(boxes.size(), 1u);
  // The row reversed, with no other change. The extra parentheses keep the commas inside the
  // braces from splitting the macro's arguments.
  EXPECT_EQ(boxes[0]->chordBox.frets, (std::array<int, 6>{2, 3, 2, 0, -1, -1}));

  s.chordBoxes = "no";
  EXPECT_TRUE(boxesIn("rhythm").empty());
  EXPECT_TRUE(boxesIn("editChord").empty());
  // Switched on again first, so the empty results below come from the modes and not from the
  // switch.
  s.chordBoxes = "yes";
  for (const char* mode : {"ready", "options", "chordMode", "chooseChord", "groupMode"}) {
    EXPECT_TRUE(boxesIn(mode).empty()) << mode;
  }
}

// The top bar is full of controls and captions from end to end; at every window shape, from
// 4:3 to 21:9 and the small 800 x 480, the box covers none of them, nor the text of a caption,
// on the rhythm screen (with the standard group's caption and the longest song group's) and in
// the chord editor; it is left out where the bar has no room for it.
TEST(ChordBoxPlace, CoversNoControlOrCaptionAtAnyWindowShape) {
  struct Shape {
    int width, height;
    int screensWithBox;  // of the three
  };
  // A long song group's caption runs over its label, leaving room only beside the chord's name
  // in wide windows; a 4:3 window leaves the chord editor's bar no room at all.
  const Shape shapes[] = {{1024, 768, 1}, {800, 600, 1},   {800, 480, 2},   {1280, 720, 2},
                          {1280, 800, 2}, {1920, 1080, 2}, {2560, 1080, 3}, {3440, 1440, 3}};
  struct Screen {
    const char* mode;
    int groupId;
  };
  const Screen screens[] = {{"rhythm", 0}, {"rhythm", 55}, {"editChord", 0}};
  for (const Shape& shape : shapes) {
    TestRig rig(shape.width, shape.height);
    rig.startUp();
    StartScript& s = *rig.script;
    float bar = 0.15f * static_cast<float>(shape.height);
    int withBox = 0;
    for (const Screen& screen : screens) {
      std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " +
                          screen.mode + " group " + std::to_string(screen.groupId);
      s.groupId = screen.groupId;
      s.loadCurrentGroup();
      s.mainMode = screen.mode;
      rig.pass();
      std::vector<const Control*> boxes = rig.gui.all(ControlKind::ChordBox);
      if (boxes.empty()) continue;
      ++withBox;
      Rect box = boxes[0]->rect;
      EXPECT_GE(box.x, 0.0f) << where;
      EXPECT_LE(box.x + box.width, static_cast<float>(shape.width)) << where;
      EXPECT_LE(box.y + box.height, bar) << where;
      for (const Control& other : rig.gui.controls()) {
        if (&other == boxes[0] || other.rect.y >= bar) continue;
        float left = other.rect.x, right = other.rect.x + other.rect.width;
        if (other.kind == ControlKind::Label) {  // its text, centred
          float text = rig.gui.textWidth(other.caption, *other.style);
          if (other.style->wordWrap) text = std::min(text, other.rect.width);
          left = other.rect.x + 0.5f * (other.rect.width - text);
          right = left + text;
        }
        EXPECT_TRUE(right <= box.x || box.x + box.width <= left)
            << where << ": the box covers \"" << other.caption << "\"";
      }
    }
    EXPECT_EQ(withBox, shape.screensWithBox) << shape.width << "x" << shape.height;
  }
}

}  // namespace
}  // namespace plectrum
