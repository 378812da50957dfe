// The player's own settings: the capo (its row, the dead frets behind it, the open strings and
// chords it raises, the notes the labels name), the left-handed neck (mirrored view, picks,
// scroller, labels and grid), the switches, and how each setting is stored, read back and
// guarded at start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::Control;
using fake::ControlKind;
using fake::iconTexture;
using fake::TestRig;

// Start-up leaves its own mode in place here. The options rows are reached by calling the window
// function directly, and a test that needs the neck or the rhythm grid sets the mode itself.
class PlayerSettings : public ::testing::Test {
 protected:
  void SetUp() override { rig.startUp(); }

  StartScript& script() { return *rig.script; }

  void optionsPass() {
    rig.gui.beginPass();
    script().GlobalMenuWindow(1);
  }

  // Index in the last pass of the control with this caption, or -1.
  int indexOf(const std::string& caption) {
    const std::vector<Control>& controls = rig.gui.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].caption == caption) return static_cast<int>(i);
    }
    // Callers compare with 0 or more, since index 0 is a valid place.
    return -1;
  }

  // Clicks the nearest button before (or after) a row's caption that matches: a caption, or an
  // image when the caption is empty. Other rows may use the same captions, so the occurrence is
  // counted from the pass itself.
  void clickBeside(const std::string& rowCaption, const std::string& caption, Texture image,
                   bool after) {
    // A fresh pass first, so the counting below matches the rows as they are now.
    optionsPass();
    int row = indexOf(rowCaption);
    ASSERT_GE(row, 0) << "no row " << rowCaption;
    int seen = 0;
    const std::vector<Control>& controls = rig.gui.controls();
    for (int i = 0; i < row; ++i) {
      const Control& c = controls[i];
      // An image button is matched by its texture, a text button by its caption. Labels can share
      // a caption, so the count below also asks for a clickable control.
      bool matches = caption.empty() ? c.image == image && c.clickable() : c.caption == caption;
      if (matches && c.clickable()) ++seen;
    }
    // Occurrences count from 0, so the number seen before the caption is the index of the first
    // match after it, and one less is the nearest match before it. For string 1's down icon, the
    // start note's icon and its own are seen, which gives 2 - 1 = 1.
    int occurrence = after ? seen : seen - 1;
    if (caption.empty()) {
      rig.gui.clickImage(image, occurrence);
    } else {
      rig.gui.clickCaption(caption, occurrence);
    }
    optionsPass();
    ASSERT_FALSE(rig.gui.clickMissed());
  }

  void capoDown() { clickBeside(capoCaption(), "", iconTexture(kIconNoteDown), false); }
  void capoUp() { clickBeside(capoCaption(), "", iconTexture(kIconNoteUp), true); }
  // The caption changes with every step, so the two clicks above must ask for it anew each time.
  std::string capoCaption() {
    return script().capoFret == 0 ? "Capo = None"
                                  : "Capo = Fret " + std::to_string(script().capoFret);
  }
  // Raises the capo through the row, one click per fret, so storing and bars follow as for a
  // player. It does not lower the capo, and the fret must be at most 12, because the row refuses
  // to go further and the loop would not end.
  void setCapo(int fret) {
    while (script().capoFret < fret) capoUp();
  }

  void mousePress(SceneObject& target) {
    rig.mouseDownOn(target);
    rig.mouseUpOn(target);
  }
  int plays(int stringId, int noteId) { return rig.voice(stringId, noteId).playCount; }
  // Sums the starts over all notes of a string, to show that a press sounded nothing at all rather
  // than merely not the expected note.
  int stringPlays(int stringId) {
    int total = 0;
    for (int note = 0; note < kNoteCount; ++note) total += plays(stringId, note);
    return total;
  }

  std::vector<bool> capoBarsShown() {
    std::vector<bool> shown;
    // Bars are numbered by fret from 1, so the result is shifted by one: element 2 stands for fret
    // 3.
    for (size_t k = 1; k < script().capoBars.size(); ++k) {
      shown.push_back(script().capoBars[k]->activeSelf());
    }
    return shown;
  }

  TestRig rig;
};

TEST_F(PlayerSettings, CapoRowStepsFretByFretWithinNoneToTwelve) {
  optionsPass();
  ASSERT_GE(indexOf("Capo = None"), 0);

  // With no capo a step down is refused, and nothing is stored.
  capoDown();
  EXPECT_EQ(script().mainMessage, "No!");
  EXPECT_FALSE(rig.prefs.has("capoFret"));

  capoUp();
  EXPECT_EQ(script().capoFret, 1);
  EXPECT_EQ(script().mainMessage, "Capo\nFret 1");
  EXPECT_EQ(std::get<int>(rig.prefs.values["capoFret"]), 1);
  setCapo(12);
  optionsPass();
  ASSERT_GE(indexOf("Capo = Fret 12"), 0);
  // Fret 12 is the top; the refused step keeps the capo there.
  capoUp();
  EXPECT_EQ(script().mainMessage, "No!");
  EXPECT_EQ(script().capoFret, 12);
  capoDown();
  EXPECT_EQ(script().mainMessage, "Capo\nFret 11");
  EXPECT_EQ(std::get<int>(rig.prefs.values["capoFret"]), 11);
}

TEST_F(PlayerSettings, CapoBarShowsAtItsFretOnly) {
  std::vector<bool> none(12, false);
  EXPECT_EQ(capoBarsShown(), none);
  setCapo(3);
  std::vector<bool> third = none;
  // Every other element stays false, so the comparison also catches a bar left on at fret 1 or 2
  // while the capo moved up.
  third[2] = true;
  EXPECT_EQ(capoBarsShown(), third);
  capoDown();
  capoDown();
  capoDown();
  EXPECT_EQ(capoBarsShown(), none);
}

TEST_F(PlayerSettings, FretsBehindTheCapoAreDeadAndTheOthersKeepTheirPitch) {
  setCapo(3);
  script().mainMode = "ready";
  // Open, the low string is note 16, so fret f would sound 16 + f. Frets below the capo must start
  // none of these.
  for (int fret : {0, 1, 2}) {
    mousePress(rig.fretCollider(1, fret));
    EXPECT_EQ(plays(1, 16 + fret), 0) << "fret " << fret;
  }
  EXPECT_EQ(script().stopIds[16][1], 0.0f) << "a dead fret released nothing";
  mousePress(rig.fretCollider(1, 3));
  // Fret 3 is 16 + 3 = 19, or G1, the same as without a capo: fretted notes are not raised.
  EXPECT_EQ(plays(1, 19), 1);
  EXPECT_EQ(script().mainMessage, "S. 1\nG1");
  mousePress(rig.fretCollider(6, 12));
  EXPECT_EQ(plays(6, 52), 1);
}

TEST_F(PlayerSettings, OpenStringsAndChordsRingAboveTheCapo) {
  setCapo(2);
  script().mainMode = "ready";
  script().specialStrings->setActive(true);
  mousePress(rig.stripCollider(1));
  // The open string does rise with the capo: 16 + 2 = 18.
  EXPECT_EQ(plays(1, 18), 1) << "open low E with the capo at 2 is F#1";
  EXPECT_EQ(script().mainMessage, "S. 1\nF#1");

  // A major (-1 0 2 2 2 0) fingered above the capo at 2 sounds as B major.
  script().mainMode = "rhythm";
  script().currentChordStrings = {-1, 0, 2, 2, 2, 0};
  // The string has already sounded once above, so the muted press is judged by an unchanged total,
  // not by zero.
  int lowStringPlays = stringPlays(1);
  mousePress(rig.stripCollider(1));
  EXPECT_EQ(stringPlays(1), lowStringPlays) << "the muted string stays silent";
  // Open note plus capo plus chord fret: 21 + 2 + 0 = 23, 26 + 2 + 2 = 30, 31 + 2 + 2 = 35, 35 + 2
  // + 2 = 39 and 40 + 2 + 0 = 42.
  std::vector<int> expected = {23, 30, 35, 39, 42};
  for (int string = 2; string <= 6; ++string) {
    mousePress(rig.stripCollider(string));
    EXPECT_EQ(plays(string, expected[string - 2]), 1) << "string " << string;
  }
}

TEST_F(PlayerSettings, StripNotesFollowTheCapoWhereverTheyAreSet) {
  setCapo(5);
  for (int k = 1; k <= 6; ++k) {
    // Moving the capo updates the strip at once, whereas a change of tuning does not.
    EXPECT_EQ(script().specialId[k], script().firstNoteId + script().startString[k] + 5);
  }
  // Two-hands "On" and a chord tile of the rhythm grid set them above the capo as well.
  script().specialId.assign(7, 0);
  clickBeside("Two Hands Mode", "On", {}, true);
  EXPECT_EQ(script().specialId[1], 21);
  script().mainMode = "rhythm";
  script().chords->setActive(true);
  rig.clickButton("A");
  // String 2 is open in the A chord and string 4 is held at fret 2, both counted from the capo at
  // 5.
  EXPECT_EQ(script().specialId[2], 21 + 5 + 0);
  EXPECT_EQ(script().specialId[4], 31 + 5 + 2);
}

TEST_F(PlayerSettings, LabelsNameTheNotesThatSoundAndTuningRowsTheOpenStrings) {
  setCapo(2);
  script().currentChordStrings = {-1, 0, 2, 2, 2, 0};
  rig.gui.beginPass();
  script().ShowEditFingers();
  // Chord labels include the capo: string 2 is 21 + 2 = 23, named B1. The muted string shows X.
  EXPECT_EQ(rig.gui.captions(ControlKind::Button),
            (std::vector<std::string>{"X", "B1", "F#2", "B2", "D#3", "F#3"}));

  optionsPass();
  // Tuning rows leave the capo out, so string 1 still reads E1 and not F#1, and a step down leads
  // to D#1.
  EXPECT_GE(indexOf("String 1 Start = E1"), 0);
  EXPECT_GE(indexOf("Start Note = E1"), 0);
  clickBeside("String 1 Start = E1", "", iconTexture(kIconNoteDown), false);
  EXPECT_EQ(script().mainMessage, "Note\nD#1");
  EXPECT_EQ(script().startString[1], 3);
}

TEST_F(PlayerSettings, SwitchesStoreYesOrNo) {
  // The pointer to member lets one loop read a different script field for each switch.
  struct Case {
    std::string rowCaption, key;
    std::string StartScript::*field;
    std::string defaultValue, onMessage, offMessage;
  };
  for (const Case& c : {Case{"Left-Handed Neck", "leftHanded", &StartScript::leftHanded, "no",
                             "Left\nHanded", "Right\nHanded"},
                        Case{"Chord Boxes", "chordBoxes", &StartScript::chordBoxes, "yes",
                             "Boxes\nOn", "Boxes\nOff"}}) {
    EXPECT_EQ(script().*c.field, c.defaultValue);
    // In a switch row "On" stands after the caption and "Off" before it, as the last argument
    // says.
    clickBeside(c.rowCaption, "On", {}, true);
    EXPECT_EQ(script().*c.field, "yes");
    EXPECT_EQ(script().mainMessage, c.onMessage);
    EXPECT_EQ(std::get<std::string>(rig.prefs.values[c.key]), "yes");
    // Compared with leftHanded rather than with "yes", because the chord box switch must leave the
    // view alone.
    EXPECT_EQ(rig.camera.mirroredView, script().leftHanded == "yes") << c.rowCaption;
    clickBeside(c.rowCaption, "Off", {}, false);
    EXPECT_EQ(script().*c.field, "no");
    EXPECT_EQ(script().mainMessage, c.offMessage);
    EXPECT_EQ(std::get<std::string>(rig.prefs.values[c.key]), "no");
    EXPECT_FALSE(rig.camera.mirroredView);
  }
}

// The left-handed neck is drawn mirrored: a pointer at the mirror image of a target's point
// picks that target, the scroller runs the other way, and the labels and the rhythm grid move to
// the neck's side of the screen.
TEST_F(PlayerSettings, LeftHandedPointsPickWhatIsDrawnUnderThem) {
  clickBeside("Left-Handed Neck", "On", {}, true);
  script().mainMode = "ready";
  // The test screen is 800 wide, so a point at x is seen at 800 - x; the height does not change.
  auto mirrored = [&](const SceneObject& target) {
    Vec2 p = rig.pointOf(target);
    return Vec2{800.0f - p.x, p.y};
  };
  rig.input.mouse = mirrored(rig.fretCollider(2, 5));
  rig.input.mouseDown = true;
  rig.frame();
  // Open string 2 is note 21, and five frets up is 26.
  EXPECT_EQ(plays(2, 26), 1) << "fret 5 of the A string";

  rig.input.mouse = mirrored(*script().miniGuitar);
  rig.input.mouseDown = true;
  rig.frame();
  // The pointer was mirrored, yet the position equals the unmirrored x, so the scroller turns the
  // pointer back before using it.
  EXPECT_EQ(script().miniScreenPos, rig.pointOf(*script().miniGuitar).x);

  script().currentChordStrings = {-1, 0, 2, 2, 2, 0};
  script().mainMode = "rhythm";
  rig.pass();
  const Control* notPlayed = rig.gui.find("X");
  ASSERT_NE(notPlayed, nullptr);
  // A mirrored rectangle starts at 800 - x - width. Here x is 40 and the width 38.4, which gives
  // 721.6.
  EXPECT_FLOAT_EQ(notPlayed->rect.x, 800.0f - 0.05f * 800 - 0.08f * 480);
  const Control* a2 = rig.gui.find("A1");
  ASSERT_NE(a2, nullptr);
  EXPECT_FLOAT_EQ(a2->rect.x, 800.0f - 0.04f * 800 - 0.1f * 480);
  const Control* firstTile = nullptr;
  for (const Control* c : rig.gui.all(ControlKind::Button)) {
    // Other buttons may also read "A", so those in the top 72 units are passed over. The loop
    // keeps the last match.
    if (c->caption == "A" && c->rect.y > 0.15f * 480) firstTile = c;
  }
  ASSERT_NE(firstTile, nullptr);
  // The same mirroring for a tile: 800 - 127.088 - 128 = 544.912.
  EXPECT_FLOAT_EQ(firstTile->rect.x, 800.0f - 0.94f * 0.169f * 800 - 0.16f * 800);
}

TEST_F(PlayerSettings, OwnRowsComeAfterEveryOtherRow) {
  optionsPass();
  int resetGroups = indexOf("Reset All Groups!");
  ASSERT_GE(resetGroups, 0);
  for (const char* caption : {"Capo = None", "Left-Handed Neck", "Chord Boxes"}) {
    EXPECT_GT(indexOf(caption), resetGroups) << caption;
  }
}

// Each stored value as start-up finds it, and what it makes of it.
TEST(PlayerSettingsAtStartUp, StoredValuesAreKeptOrFallBackToTheirDefaults) {
  using Value = fake::FakePreferenceStore::Value;
  // One stored preference and the three settings start-up must make of it; the two it does not
  // concern must show their defaults.
  struct Case {
    const char* name;
    const char* key;
    Value stored;
    int capo;
    std::string leftHanded, chordBoxes;
  };
  // A capo outside 0 to 12 falls back to 0 and is not moved to the nearest end, so 13 gives 0. The
  // switches accept the exact words, so "Yes" with a capital counts as garbled.
  const Case cases[] = {
      {"Fresh", "none", 0, 0, "no", "yes"},
      {"CapoKept", "capoFret", 7, 7, "no", "yes"},
      {"CapoHighest", "capoFret", 12, 12, "no", "yes"},
      {"CapoTooHigh", "capoFret", 13, 0, "no", "yes"},
      {"CapoNegative", "capoFret", -1, 0, "no", "yes"},
      {"LeftKept", "leftHanded", std::string("yes"), 0, "yes", "yes"},
      {"LeftGarbled", "leftHanded", std::string("Yes"), 0, "no", "yes"},
      {"BoxesKept", "chordBoxes", std::string("no"), 0, "no", "no"},
      {"BoxesEmpty", "chordBoxes", std::string(""), 0, "no", "yes"},
  };
  for (const Case& c : cases) {
    // A new rig for every case, filled before startUp(), since that is when the preferences are
    // read.
    TestRig rig;
    rig.prefs.values[c.key] = c.stored;
    rig.startUp();
    StartScript& s = *rig.script;
    EXPECT_EQ(s.capoFret, c.capo) << c.name;
    EXPECT_EQ(s.leftHanded, c.leftHanded) << c.name;
    EXPECT_EQ(s.chordBoxes, c.chordBoxes) << c.name;
    EXPECT_EQ(rig.camera.mirroredView, c.leftHanded == "yes") << c.name;
    // One bar is shown when a capo was restored and none when it is 0, as k starts at 1.
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(s.capoBars[k]->activeSelf(), k == c.capo) << c.name;
    // The strip must start above the restored capo too: with 7 stored, string 1 is 16 + 7 = 23.
    EXPECT_EQ(s.specialId[1], 16 + c.capo) << c.name;
  }
}

}  // namespace
}  // namespace plectrum
