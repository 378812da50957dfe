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

}  // namespace
}  // namespace plectrum
