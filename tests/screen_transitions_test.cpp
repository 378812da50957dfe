// Every screen change that the overlay's screens, the choice windows and the group editor make:
// where it starts, what the user clicks, where it ends, what it shows or hides on the way, and
// whether the ad step ran. Then one walk through every screen and back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "support/screen_driver.h"

namespace plectrum {
namespace {

using fake::ControlKind;
using fake::Target;
using fake::TestRig;

// Shown (true) or hidden (false) flags of the scene groups the menus switch; nullopt: not
// arranged and not checked.
struct SceneFlags {
  // applyFlags and expectFlags map these four by hand to specialStrings, chords, firstScreen and
  // secondScreen. A flag added here does nothing until both functions handle it.
  std::optional<bool> strip;
  std::optional<bool> chords;
  std::optional<bool> firstScreen;
  std::optional<bool> secondScreen;
};

// One row of the table, filled by position. The test puts the script in mode from, runs arrange,
// applies before, clicks trigger, then compares to, adSteps and after and calls check.
struct Transition {
  const char* name;
  std::string from;
  Target trigger;
  std::string to;
  int adSteps;  // how often ShowAdMob ran
  SceneFlags before;
  SceneFlags after;
  // A row may stop after its flags. The empty lambda matters then, because calling a std::function
  // that holds nothing throws std::bad_function_call.
  std::function<void(StartScript&)> arrange = [](StartScript&) {};
  std::function<void(TestRig&)> check = [](TestRig&) {};
};

Target button(const std::string& caption, int occurrence = 0) {
  return {ControlKind::Button, caption, {}, occurrence};
}
// The kind keeps a window's own buttons apart from those of the top bar. On chooseChord both have
// a Back and an Exit, and the two Exits treat the strip differently.
Target windowButton(const std::string& caption, int occurrence = 0) {
  return {ControlKind::LayoutButton, caption, {}, occurrence};
}
Target imageButton(Texture image) {
  return {ControlKind::ImageButton, "", image};
}

void applyFlags(TestRig& rig, const SceneFlags& flags) {
  StartScript& s = *rig.script;
  if (flags.strip) s.specialStrings->setActive(*flags.strip);
  if (flags.chords) s.chords->setActive(*flags.chords);
  if (flags.firstScreen) s.firstScreen->setActive(*flags.firstScreen);
  if (flags.secondScreen) s.secondScreen->setActive(*flags.secondScreen);
}

// An unset flag returns before the object is touched. The object's name in the message tells which
// of the four groups was wrong.
void expectFlag(const std::optional<bool>& wanted, const SceneObject* object) {
  if (!wanted) return;
  EXPECT_EQ(object->activeSelf(), *wanted) << object->name();
}

void expectFlags(TestRig& rig, const SceneFlags& flags) {
  StartScript& s = *rig.script;
  expectFlag(flags.strip, s.specialStrings);
  expectFlag(flags.chords, s.chords);
  expectFlag(flags.firstScreen, s.firstScreen);
  expectFlag(flags.secondScreen, s.secondScreen);
}

// Cells run from string 1 to string 6, and -1 marks a string that is not played. On the standard
// open notes 21, 26, 31, 35 and 40 the other five give 24, 28, 31, 36 and 40: C, E, G, C, E.
const ChordRow kCMajor{-1, 3, 2, 0, 1, 0};

// A click that opens exit, leaves it or keeps the mode costs no ad step; each other change of
// screen costs one. An omitted flag is not checked, so a row that sets only strip says nothing
// about the chords or the two screens.
std::vector<Transition> transitions() {
  return {
      {"continue, a click anywhere",
       "continue",
       button(""),
       "ready",
       1,
       {.strip = false, .secondScreen = false},
       {.strip = false, .secondScreen = true},
       [](StartScript& s) { s.mainMessage = "Scale 100%"; },
       [](TestRig& rig) { EXPECT_EQ(rig.script->mainMessage, "Ready"); }},
      {"continue, a click on the caption in two-hands play",
       "continue",
       button("Click To Continue"),
       "ready",
       1,
       {.strip = false, .secondScreen = false},
       {.strip = true, .secondScreen = true},
       [](StartScript& s) { s.twoHands = "yes"; },
       [](TestRig& rig) { EXPECT_EQ(rig.script->mainMessage, "Ready"); }},
      {"ready, the options button",
       "ready",
       imageButton(fake::iconTexture(kIconOptions)),
       "options",
       1,
       {},
       {}},
      {"options, top bar Back keeps the message",
       "options",
       button("Back"),
       "ready",
       1,
       {},
       {},
       [](StartScript& s) { s.mainMessage = "Lead\nGuitar"; },
       [](TestRig& rig) { EXPECT_EQ(rig.script->mainMessage, "Lead\nGuitar"); }},
      {"resetAll, Yes",
       "resetAll",
       button("Yes"),
       "options",
       1,
       {},
       {},
       [](StartScript& s) {
         // The reset needs something to erase. Without a stored name and a group other than 0, the
         // checks of the store and of groupId could not tell a reset from none.
         s.platform.prefs->setString("groupName3", "Mine");
         s.groupId = 3;
       },
       [](TestRig& rig) {
         EXPECT_EQ(rig.prefs.deleteAllCount, 1);
         EXPECT_FALSE(rig.prefs.has("groupName3"));
         EXPECT_EQ(rig.script->groupId, 0);
         // DefaultData sets showMessageId to 50, and the pass that handled Yes also drew the mark
         // and took one off: 50 - 1 = 49.
         EXPECT_EQ(rig.script->showMessageId, 49) << "the mark was drawn in the pass of Yes";
       }},
      {"resetAll, No",
       "resetAll",
       button("No"),
       "options",
       1,
       {},
       {},
       [](StartScript&) {},
       [](TestRig& rig) { EXPECT_EQ(rig.prefs.deleteAllCount, 0); }},
      {"rhythm, Select Group",
       "rhythm",
       button("Select\nGroup"),
       "groupMode",
       1,
       {.strip = true, .chords = true},
       {.strip = false, .chords = false}},
      {"rhythm, Edit Group",
       "rhythm",
       button("Edit\nGroup"),
       "chordMode",
       1,
       {.strip = true, .chords = true},
       {.strip = false, .chords = false},
       [](StartScript& s) {
         // Both values differ from the expected result: Edit Group must go back to slot 0 and take
         // that slot's name, whichever chord was selected before.
         s.selectedChordId = 7;
         s.chordNames[0] = "First";
       },
       [](TestRig& rig) {
         EXPECT_EQ(rig.script->selectedChordId, 0);
         EXPECT_EQ(rig.script->selectedChordName, "First");
       }},
      {"rhythm, Back",
       "rhythm",
       button("Back"),
       "ready",
       1,
       {.chords = true, .firstScreen = false, .secondScreen = false},
       {.chords = false, .firstScreen = true, .secondScreen = true}},
      {"rhythm, a chord of the grid stays",
       // A name found only in slot 6: the built-in group 0 holds "Am" in slot 1 already.
       "rhythm",
       button("Am(5)"),
       "rhythm",
       0,
       {},
       {},
       [](StartScript& s) {
         s.chordNames[6] = "Am(5)";
         s.chordNoteIds[6] = {-1, 0, 2, 2, 1, 0};
       },
       [](TestRig& rig) {
         const StartScript& s = *rig.script;
         EXPECT_EQ(s.selectedChordId, 6);
         EXPECT_EQ(s.selectedChordName, "Am(5)");
         // Element 0 is filler, so string k sits at index k. The open notes 21, 26, 31, 35, 40
         // plus the frets 0, 2, 2, 1, 0 give 21, 28, 33, 36, 40. Adding the -1 of string 1 as if
         // it were a fret would give 15 instead of 16.
         EXPECT_EQ(s.specialId, (std::vector<int>{0, 16, 21, 28, 33, 36, 40}))
             << "the muted string keeps its open note";
         // A click in the grid changes the strip but not the chord under edit. That one is loaded
         // by a tile on chordMode, as a later row checks.
         EXPECT_EQ(s.currentChordStrings, (std::vector<int>{0, 0, 0, 0, 0, 0}));
       }},
      {"groupMode, top bar Exit",
       "groupMode",
       button("Exit"),
       "exit",
       0,
       {},
       {},
       [](StartScript&) {},
       [](TestRig& rig) { EXPECT_EQ(rig.script->oldMainMode, "groupMode"); }},
      {"groupMode, top bar Back",
       "groupMode",
       button("Back"),
       "rhythm",
       1,
       {.strip = false, .chords = false},
       {.strip = true, .chords = true}},
      {"groupMode, window Back",
       "groupMode",
       windowButton("Back"),
       "rhythm",
       1,
       {.strip = false, .chords = false},
       {.strip = true, .chords = true}},
      {"groupMode, window Edit... of group 5",
       "groupMode",
       windowButton("Edit...", 4),
       "chordMode",
       1,
       {.strip = true},
       {.strip = false},
       [](StartScript&) {},
       [](TestRig& rig) {
         // Occurrences and group ids both count from 0, so the fifth button leads to id 4. The
         // same click also stores the choice.
         EXPECT_EQ(rig.script->groupId, 4);
         EXPECT_EQ(std::get<int>(rig.prefs.values.at("groupId")), 4);
       }},
      {"groupMode, window Exit",
       "groupMode",
       windowButton("Exit"),
       "exit",
       0,
       {},
       {},
       [](StartScript&) {},
       [](TestRig& rig) { EXPECT_EQ(rig.script->oldMainMode, "groupMode"); }},
      {"chordMode, Exit",
       "chordMode",
       button("Exit"),
       "exit",
       0,
       {.strip = false},
       {.strip = false},
       [](StartScript&) {},
       [](TestRig& rig) { EXPECT_EQ(rig.script->oldMainMode, "chordMode"); }},
      {"chordMode, Edit Collors", "chordMode", button("Edit\nCollors"), "collors", 1, {}, {}},
      {"chordMode, Back", "chordMode", button("Back"), "groupMode", 1, {}, {}},
      {"chordMode, a chord tile",
       "chordMode",
       button("Tile7"),
       "editChord",
       1,
       {.strip = false},
       {.strip = true},
       [](StartScript& s) {
         s.chordNames[7] = "Tile7";
         s.chordNoteIds[7] = kCMajor;
       },
       [](TestRig& rig) {
         const StartScript& s = *rig.script;
         EXPECT_EQ(s.selectedChordId, 7);
         EXPECT_EQ(s.selectedChordName, "Tile7");
         // The tile copies the whole row of slot 7, the -1 included. Index 0 is string 1 here,
         // unlike in specialId and startString.
         EXPECT_EQ(s.currentChordStrings, (std::vector<int>{-1, 3, 2, 0, 1, 0}));
       }},
      {"editChord, Exit hides the strip",
       "editChord",
       button("Exit"),
       "exit",
       0,
       {.strip = true},
       {.strip = false},
       [](StartScript&) {},
       [](TestRig& rig) { EXPECT_EQ(rig.script->oldMainMode, "editChord"); }},
      {"editChord, Choose...",
       "editChord",
       button("Choose..."),
       "chooseChord",
       1,
       {.strip = true},
       {.strip = true}},
      {"editChord, Back hides the strip",
       "editChord",
       button("Back"),
       "chordMode",
       1,
       {.strip = true},
       {.strip = false}},
      {"chooseChord, top bar Exit hides the strip",
       "chooseChord",
       button("Exit"),
       "exit",
       0,
       {.strip = true},
       {.strip = false},
       [](StartScript&) {},
       [](TestRig& rig) { EXPECT_EQ(rig.script->oldMainMode, "chooseChord"); }},
      {"chooseChord, top bar Back",
       "chooseChord",
       button("Back"),
       "editChord",
       1,
       {.strip = true},
       {.strip = true}},
      {"chooseChord, window Back",
       "chooseChord",
       windowButton("Back"),
       "editChord",
       1,
       {.strip = true},
       {.strip = true}},
      {"chooseChord, window Exit keeps the strip",
       "chooseChord",
       windowButton("Exit"),
       "exit",
       0,
       {.strip = true},
       {.strip = true},
       [](StartScript&) {},
       [](TestRig& rig) { EXPECT_EQ(rig.script->oldMainMode, "chooseChord"); }},
      {"exit, Exit quits",
       "exit",
       button("Exit"),
       "exit",
       0,
       {},
       {},
       [](StartScript& s) { s.oldMainMode = "chordMode"; },
       [](TestRig& rig) { EXPECT_EQ(rig.app.quitCount, 1); }},
      {"exit, Back to editChord shows the strip",
       "exit",
       button("Back"),
       "editChord",
       0,
       {.strip = false},
       {.strip = true},
       [](StartScript& s) { s.oldMainMode = "editChord"; }},
      {"exit, Back to chooseChord shows the strip",
       "exit",
       button("Back"),
       "chooseChord",
       0,
       {.strip = false},
       {.strip = true},
       [](StartScript& s) { s.oldMainMode = "chooseChord"; }},
      {"exit, Back to chordMode leaves the strip hidden",
       "exit",
       button("Back"),
       "chordMode",
       0,
       {.strip = false},
       {.strip = false},
       [](StartScript& s) { s.oldMainMode = "chordMode"; },
       [](TestRig& rig) { EXPECT_EQ(rig.app.quitCount, 0); }},
  };
}

TEST(ScreenTransitions, EveryTransitionOfTheScreens) {
  for (const Transition& t : transitions()) {
    SCOPED_TRACE(t.name);
    TestRig rig;
    rig.startUp();
    StartScript& s = *rig.script;
    // Writing the mode skips the path a user would take, so nothing that earlier screens prepare
    // has happened. Whatever a row depends on has to come from startUp, arrange or its before
    // flags.
    s.mainMode = t.from;
    // During a cool-down every ShowAdMob adds exactly one to the counter, so the counter's
    // change counts the ad steps.
    s.adPossibility = false;
    t.arrange(s);
    // This comes after arrange, so the flags win if both touch the same group, and before the
    // counter is read, so that only the click can change the count.
    applyFlags(rig, t.before);
    int counterBefore = s.adMobId;

    // A missing target ends the whole test, and the later rows do not run. The checks below use
    // EXPECT and let the loop go on.
    ASSERT_TRUE(fake::clickTarget(rig, t.trigger));

    EXPECT_EQ(s.mainMode, t.to);
    EXPECT_EQ(s.adMobId - counterBefore, t.adSteps) << "ad steps";
    expectFlags(rig, t.after);
    t.check(rig);
  }
}

// The names are compared exactly, so "Ready" with a capital is not the mode "ready". None of the
// four may fall back to a known screen.
TEST(ScreenTransitions, AModeOutsideTheSetDrawsOnlyTheConfirmationMark) {
  for (const char* mode : {"initialization", "demo", "Ready", ""}) {
    TestRig rig;
    rig.startUp();
    rig.script->mainMode = mode;
    // A value above 0 keeps the mark due, so the pass draws one control instead of none and shows
    // that drawing still took place.
    rig.script->showMessageId = 2;
    rig.pass();
    ASSERT_EQ(rig.gui.controls().size(), 1u) << mode;
    EXPECT_EQ(rig.gui.controls()[0].image, fake::iconTexture(kIconMark));
    EXPECT_EQ(rig.script->mainMode, mode);
  }
}

// A button that changes the mode acts at once, but the screen of the pass stays the one that
// was chosen at its start.
TEST(ScreenTransitions, TheNewScreenIsDrawnFromTheNextPass) {
  TestRig rig;
  rig.startUp();
  rig.script->mainMode = "rhythm";
  ASSERT_TRUE(fake::clickTarget(rig, button("Select\nGroup")));
  // The mode is already groupMode here, yet the recorded controls are those of rhythm. Choosing
  // the screen again in mid-pass would mix the two.
  EXPECT_NE(rig.gui.find("Edit\nGroup"), nullptr) << "the rhythm screen finished its pass";
  EXPECT_TRUE(rig.gui.all(ControlKind::Window).empty());
  rig.pass();
  EXPECT_EQ(rig.gui.all(ControlKind::Window).size(), 1u);
}

// Clicks the target and checks the screen it leads to.
void go(TestRig& rig, const Target& target, const std::string& mode) {
  // ASSERT returns from go only, not from the calling test. After a failed step the walk carries
  // on from the wrong screen, so the first failure is the one to read.
  ASSERT_TRUE(fake::clickTarget(rig, target)) << "on the way to " << mode;
  ASSERT_EQ(rig.script->mainMode, mode) << "after \"" << target.caption << "\"";
}

// For controls without a fixed caption: index counts from 0 over the controls of that kind in the
// pass. A new button drawn earlier on a screen shifts the indices used below.
void goNth(TestRig& rig, ControlKind kind, int index, const std::string& mode) {
  ASSERT_TRUE(fake::clickNth(rig, kind, index));
  ASSERT_EQ(rig.script->mainMode, mode);
}

// Press and release both come before the first tick, so the ticks find a note already let go.
// Nothing is checked here; the calls run the playing code in whatever state the test has reached.
void playAFewNotes(TestRig& rig) {
  rig.mouseDownOn(rig.fretCollider(2, 3));
  rig.mouseUpOn(rig.fretCollider(2, 3));
  for (int step = 0; step < 60; ++step) rig.script->FixedTick();
}

// The strip after Rhythm Guitar, back on the play screen in two-hands mode: a string that the
// last chord of the grid did not play sounds its open note, in any tuning.
TEST(ScreenWalk, AStringTheRhythmChordMutesSoundsOpenBackOnThePlayScreen) {
  struct Case {
    const char* tuning;
    int lowStringOffset;  // startString[1]
    int openNote;         // of string 1
  };
  // The open note is firstNoteId, 12 by default, plus the offset: 12 + 4 = 16, an E, and 12 + 2 =
  // 14, a D.
  for (const Case& c : {Case{"standard", 4, 16}, Case{"drop D", 2, 14}}) {
    SCOPED_TRACE(c.tuning);
    TestRig rig;
    rig.startUp();
    rig.finishIntro();
    go(rig, button("Click To Continue"), "ready");
    // The offset changes in memory after start-up, which had already worked out 16 for string 1.
    // In the drop D case a leftover 16 would leave voice 14 silent and fail the first check.
    rig.script->startString[1] = c.lowStringOffset;
    go(rig, {ControlKind::ImageButton, "", fake::iconTexture(kIconOptions)}, "options");
    go(rig, {ControlKind::LayoutImageButton, "", fake::kRhythmTexture}, "rhythm");
    go(rig, button("A"), "rhythm");  // slot 0: string 1 is not played
    // The case proves something only if the chord really leaves string 1 out.
    ASSERT_EQ(rig.script->chordNoteIds[0][0], kNotPlayed);
    go(rig, button("Back"), "ready");
    rig.mouseDownOn(rig.stripCollider(1));
    EXPECT_EQ(rig.voice(1, c.openNote).playCount, 1);
    // A -1 taken as a fret would sound this note: 16 - 1 = 15, or 14 - 1 = 13.
    EXPECT_EQ(rig.voice(1, c.openNote - 1).playCount, 0) << "the semitone below the open string";
  }
}

// From the intro through every screen and back, the way a user clicks; meant to run under the
// sanitizers as well.
TEST(ScreenWalk, EveryScreenAndBack) {
  // One rig serves the whole walk, so what a screen leaves behind reaches the next ones. The order
  // of the steps matters: each starts in the mode the one before it ended in.
  TestRig rig;
  rig.startUp();
  rig.finishIntro();
  ASSERT_EQ(rig.script->mainMode, "continue");
  go(rig, button("Click To Continue"), "ready");
  playAFewNotes(rig);
  go(rig, {ControlKind::ImageButton, "", fake::iconTexture(kIconOptions)}, "options");
  go(rig, {ControlKind::LayoutImageButton, "", fake::kRhythmTexture}, "rhythm");
  // Three buttons come before the grid, so slot 7 is at 3 + 7 = 10.
  goNth(rig, ControlKind::Button, 3 + 7, "rhythm");  // the chord of slot 7
  rig.mouseDownOn(rig.chordButton(4));
  rig.mouseDownOn(rig.stripCollider(5));
  playAFewNotes(rig);

  go(rig, button("Select\nGroup"), "groupMode");
  // Each group has three buttons, and the second is its name. Group 3 has index 2, so its name is
  // at 3 * 2 + 1 = 7, and the same 2 picks its Edit... button on the next line.
  goNth(rig, ControlKind::LayoutButton, 3 * 2 + 1, "groupMode");  // group 3 by its name
  go(rig, windowButton("Edit...", 2), "chordMode");
  // The name holds '|', the character that separates the pieces of stored lists such as
  // chordNotes.
  rig.gui.typeText("Walk|ers");
  rig.pass();
  go(rig, button("Edit\nCollors"), "collors");
  goNth(rig, ControlKind::Button, 2 + 3, "editCollor");  // the tile of slot 3
  goNth(rig, ControlKind::LayoutImageButton, 5, "editCollor");
  go(rig, windowButton("Back"), "collors");
  go(rig, button("Back"), "chordMode");

  goNth(rig, ControlKind::Button, 3 + 6, "editChord");  // the tile of slot 6
  // The index is row * 25 + column, both from 0. 25 + 20 is row 1, column 20, and 5 * 25 + 24 on
  // the next line is the last column of row 5.
  goNth(rig, ControlKind::LayoutImageButton, 25 + 20, "editChord");
  goNth(rig, ControlKind::LayoutImageButton, 5 * 25 + 24, "editChord");
  rig.gui.typeText("G6|9");
  rig.pass();
  playAFewNotes(rig);
  go(rig, button("Choose..."), "chooseChord");
  go(rig, button(">"), "chooseChord");
  go(rig, button(">>"), "chooseChord");
  // With three buttons to a row, 3 * 4 + 2 = 14 is the third button of the fifth row. Picking a
  // chord keeps the mode; the window's Back leads to editChord.
  goNth(rig, ControlKind::LayoutButton, 3 * 4 + 2, "chooseChord");  // the fifth library chord
  goNth(rig, ControlKind::LayoutImageButton, 2 * 25 + 10, "chooseChord");
  go(rig, windowButton("Back"), "editChord");
  go(rig, button("Save"), "editChord");
  go(rig, button("Exit"), "exit");
  // Exit hid the strip and noted editChord as the mode to return to, so Back has to undo both.
  go(rig, button("Back"), "editChord");
  EXPECT_TRUE(rig.script->specialStrings->activeSelf());
  go(rig, button("Back"), "chordMode");
  go(rig, button("Save"), "chordMode");
  go(rig, button("Back"), "groupMode");
  go(rig, windowButton("Back"), "rhythm");
  go(rig, button("Back"), "ready");

  go(rig, {ControlKind::ImageButton, "", fake::iconTexture(kIconOptions)}, "options");
  go(rig, windowButton("Reset All Groups!"), "resetAll");
  go(rig, button("No"), "options");
  go(rig, windowButton("Reset All Groups!"), "resetAll");
  go(rig, button("Yes"), "options");
  // Group 3 was chosen and renamed earlier in the walk, so this shows that the reset went back to
  // group 0.
  EXPECT_EQ(rig.script->groupName, rig.data.allGroupNames[0]);
  go(rig, button("Back"), "ready");
  go(rig, {ControlKind::ImageButton, "", fake::iconTexture(kIconOptions)}, "options");
  go(rig, windowButton("Exit"), "exit");
  go(rig, button("Exit"), "exit");
  EXPECT_EQ(rig.app.quitCount, 1);
  // The reset sets the mark's count to 50 and a pass takes one off, so 60 passes are more than
  // enough. The result 0 also shows that the count stops there instead of going negative.
  for (int pass = 0; pass < 60; ++pass) rig.pass();
  EXPECT_EQ(rig.script->showMessageId, 0);
}

}  // namespace
}  // namespace plectrum
