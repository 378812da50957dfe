// The chord group editor: what both Saves write and what a restart reads back, the name fields,
// the confirmation mark, the fingering labels, the fret grid and the library page buttons.
#include <gtest/gtest.h>

#include "library/stored_settings.h"
#include "support/screen_driver.h"

namespace plectrum {
namespace {

using fake::ControlKind;
using fake::Target;
using fake::TestRig;

// Gives kind and caption but no further selector, unlike the list test below, which also passes 3
// to reach the row of group 3.
Target topButton(const std::string& caption) {
  return {ControlKind::Button, caption};
}

// A controller started on a fresh store, showing the group editor of group g.
void openEditor(TestRig& rig, int g) {
  // Start first, then choose the group, since loadCurrentGroup works on the groupId set just
  // before it. The written keys are cleared last, so a test that compares them exactly sees just
  // what its own steps write. The batches are not cleared, so the tests that compare them also
  // require that opening the editor makes no batch.
  rig.startUp();
  StartScript& s = *rig.script;
  s.groupId = g;
  s.loadCurrentGroup();
  s.mainMode = "chordMode";
  rig.prefs.writtenKeys.clear();
}

std::string storedString(const TestRig& rig, const std::string& key) {
  // A missing key makes at() throw, and a value of another type makes std::get throw, so either
  // one fails the test rather than giving an empty string.
  return std::get<std::string>(rig.prefs.values.at(key));
}

// A second run of the program on the store the first one left.
std::unique_ptr<TestRig> restart(const TestRig& before) {
  // Just the stored values cross over, and they must be in place before startUp reads them. An
  // edit that lived only in the first rig's memory is therefore lost here, which is what the
  // restart tests rely on.
  auto after = std::make_unique<TestRig>();
  after->prefs.values = before.prefs.values;
  after->startUp();
  return after;
}

// The fret grid cell of string row r (0..5) at fret f (23..0, or -1 for not played).
void clickGridCell(TestRig& rig, int r, int f) {
  // The pass draws the grid for the current mode, so the count is not taken from an earlier
  // screen. Six rows of 25 cells make 150, with fret 23 first and not played last: row 1, fret 3
  // is cell 1 * 25 + 20 = 45, and row 0, fret -1 is cell 24. A failed ASSERT leaves this helper
  // only; the calling test goes on.
  rig.pass();
  ASSERT_EQ(rig.gui.all(ControlKind::LayoutImageButton).size(), 150u);
  ASSERT_TRUE(fake::clickNth(rig, ControlKind::LayoutImageButton, r * 25 + (23 - f)));
}

// The tile of a slot on the group editor, clicked through the colour picture beneath it.
void clickTile(TestRig& rig, int slot) {
  // The first pass puts the tiles on screen so that the slot's picture has a rectangle to click;
  // the second lets the program handle the click. The last check catches a click that landed on
  // nothing.
  rig.pass();
  rig.gui.clickRect(rig.gui.all(ControlKind::DrawTexture).at(slot)->rect);
  rig.pass();
  EXPECT_FALSE(rig.gui.clickMissed());
}

TEST(GroupSave, WritesTheGroupNameAndOnlyTheChangedChords) {
  TestRig rig;
  // A group holds 25 chords, so group 3 covers library chords 75 to 99: slot 2 is chord 77, slot 5
  // is chord 80 and slot 7 is chord 82.
  openEditor(rig, 3);
  StartScript& s = *rig.script;
  s.chordNames[2] = "renamed 2";                 // no built-in chord is called so
  s.chordNoteIds[5] = {-1, 23, 22, 21, 20, 19};  // nor holds these rows
  s.chordNoteIds[7] = {5, -1, 7, -1, 9, -1};

  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));

  // The comparison is exact in content and order: the group name comes first though it was not
  // edited, and the 25 slots add no key beyond the three edited ones.
  EXPECT_EQ(rig.prefs.writtenKeys, (std::vector<std::string>{"groupName3", "chordNames77",
                                                             "chordNotes80", "chordNotes82"}));
  EXPECT_EQ(rig.prefs.batches, (std::vector<std::vector<std::string>>{rig.prefs.writtenKeys}))
      << "the whole Save is one batch";
  EXPECT_EQ(rig.prefs.openBatches, 0);
  EXPECT_EQ(storedString(rig, "chordNames77"), "renamed 2");
  EXPECT_EQ(storedString(rig, "chordNotes80"), "-1|23|22|21|20|19");
  EXPECT_EQ(storedString(rig, "chordNotes82"), "5|-1|7|-1|9|-1");
  // The library in memory must follow the store, or other screens of the same run would show the
  // old chords until a restart.
  EXPECT_EQ(rig.data.allChordNames[77], "renamed 2");
  EXPECT_EQ(rig.data.allChordNotes[82], (ChordRow{5, -1, 7, -1, 9, -1}));
  EXPECT_EQ(s.mainMode, "chordMode");

  auto next = restart(rig);
  EXPECT_EQ(next->data.allChordNames[77], "renamed 2");
  EXPECT_EQ(next->data.allChordNotes[80], (ChordRow{-1, 23, 22, 21, 20, 19}));
  EXPECT_EQ(next->data.allChordNotes[82], (ChordRow{5, -1, 7, -1, 9, -1}));
}

TEST(GroupSave, WithNothingChangedWritesOnlyTheGroupName) {
  TestRig rig;
  openEditor(rig, 0);
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));
  EXPECT_EQ(rig.prefs.writtenKeys, (std::vector<std::string>{"groupName0"}));
  // The Save sets the counter to 50 and its own pass already uses one, which leaves 49.
  EXPECT_EQ(rig.script->showMessageId, 49) << "the mark is drawn from the pass of the Save on";
}

TEST(ChordSave, WritesBothKeysChangedOrNotAndRenamesTheTile) {
  TestRig rig;
  openEditor(rig, 0);
  StartScript& s = *rig.script;
  // A known name and fingering are put into slot 0 before the tile is clicked, because opening the
  // chord editor takes the chord from there. Group 0, slot 0 is library chord 0, hence the keys
  // ending in 0.
  s.chordNames[0] = "A";
  s.chordNoteIds[0] = {-1, 0, 2, 2, 2, 0};
  clickTile(rig, 0);
  ASSERT_EQ(s.mainMode, "editChord");
  rig.gui.typeText("A major");
  rig.pass();

  // Saving twice is the point: nothing changes between the two, yet the second must write both
  // keys again. This differs from the group Save, which skips unchanged chords.
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));

  EXPECT_EQ(rig.prefs.writtenKeys,
            (std::vector<std::string>{"chordNames0", "chordNotes0", "chordNames0", "chordNotes0"}));
  const std::vector<std::string> oneSave = {"chordNames0", "chordNotes0"};
  EXPECT_EQ(rig.prefs.batches, (std::vector<std::vector<std::string>>{oneSave, oneSave}))
      << "each Save is one batch";
  EXPECT_EQ(rig.prefs.openBatches, 0);
  EXPECT_EQ(storedString(rig, "chordNotes0"), "-1|0|2|2|2|0");
  EXPECT_EQ(storedString(rig, "chordNames0"), "A major");
  // No group Save follows, so the new name on the tile must have come from the chord Save alone.
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Back")));
  rig.pass();
  EXPECT_NE(rig.gui.find("A major"), nullptr) << "the tile shows the saved name";
}

// The whole road of an edit: open a group from the list, rename it, set frets on the grid and
// name the chord, save both, and find everything again after a restart.
TEST(GroupEditor, SavedEditsComeBackAfterARestart) {
  TestRig rig;
  rig.startUp();
  StartScript& s = *rig.script;
  s.mainMode = "groupMode";
  // The 3 picks among buttons that share the caption, counted from zero, so this opens group 3.
  ASSERT_TRUE(fake::clickTarget(rig, {ControlKind::LayoutButton, "Edit...", {}, 3}));
  ASSERT_EQ(s.mainMode, "chordMode");
  rig.gui.typeText("Campfire");
  rig.pass();
  clickTile(rig, 5);
  ASSERT_EQ(s.mainMode, "editChord");
  // The expected fingering is copied before the clicks, with strings 1 and 2 changed by hand.
  // Comparing against currentChordStrings afterwards would prove nothing about the grid.
  std::vector<int> edited = s.currentChordStrings;
  edited[1] = 3;
  edited[2] = 2;
  clickGridCell(rig, 1, 3);
  clickGridCell(rig, 2, 2);
  rig.gui.typeText("Am|add9");
  rig.pass();
  // Both Saves are needed, in this order: the chord Save keeps the chord's name and frets, and the
  // group Save reached through Back writes the name "Campfire", which the chord Save leaves out.
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Back")));
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));

  auto next = restart(rig);
  const StartScript& again = *next->script;
  // Nothing sets groupId on the second rig, so startUp itself must have brought back the last
  // opened group.
  EXPECT_EQ(again.groupId, 3);
  EXPECT_EQ(again.groupName, "Campfire");
  // The typed bar is gone. It separates the numbers in stored fingerings, as in "-1|0|2|2|2|0",
  // and the name fields drop it.
  EXPECT_EQ(again.chordNames[5], "Amadd9");
  EXPECT_EQ(std::vector<int>(again.chordNoteIds[5].begin(), again.chordNoteIds[5].end()), edited);
  // Slot 4 of group 3 is library chord 3 * 25 + 4 = 79, a neighbour of the edited slot 5.
  EXPECT_EQ(again.chordNoteIds[4], rig.data.allChordNotes[79]) << "other slots keep theirs";
}

// Leaving the chord editor without its Save keeps the grid edits out of the group Save.
TEST(GroupEditor, GridEditsNeedTheChordSave) {
  TestRig rig;
  openEditor(rig, 2);
  clickTile(rig, 0);
  // The fret must differ from the one already set, or the click would change nothing and the test
  // would pass without an edit. Fret 7 is used unless the string is already there, then 8.
  clickGridCell(rig, 0, rig.script->currentChordStrings[0] == 7 ? 8 : 7);
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Back")));
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));
  EXPECT_EQ(rig.prefs.writtenKeys, (std::vector<std::string>{"groupName2"}));
  // The grid works on currentChordStrings, while the group Save compares chordNoteIds; only the
  // chord Save carries the edit from one to the other.
  EXPECT_NE(rig.script->currentChordStrings[0], rig.script->chordNoteIds[0][0])
      << "the edit stays in memory";
}

TEST(GroupEditor, ChordNumbersCountFromOne) {
  struct Case {
    int group, slot;
    std::string shown;
  };
  // The number is group * 25 + slot + 1: 7 * 25 + 3 + 1 = 179, and the last slot of group 99 gives
  // 2500.
  for (const Case& c : {Case{0, 0, "1"}, Case{7, 3, "179"}, Case{99, 24, "2500"}}) {
    TestRig rig;
    openEditor(rig, c.group);
    rig.script->selectedChordId = c.slot;
    rig.script->mainMode = "editChord";
    rig.pass();
    EXPECT_EQ(rig.gui.all(ControlKind::Label).at(1)->caption, c.shown);
  }
}

struct NameCase {
  const char* typed;
  const char* kept;
};

// Checks one name field through a pointer to the member it edits; the mode decides which screen,
// and so which field, comes first. Each case gets a fresh rig, because what the field accepts can
// depend on the name it held before.
void expectNameField(const std::string& mode, std::string StartScript::*field,
                     const std::vector<NameCase>& cases) {
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    TestRig rig;
    openEditor(rig, 0);
    rig.script->mainMode = mode;
    rig.gui.typeText(c.typed);
    rig.pass();
    // The member must be clean within the same pass as the typing, before anything could save it.
    // The text drawn in that pass may still be the old one, so the caption is checked a pass
    // later.
    EXPECT_EQ((*rig.script).*field, c.kept);
    rig.pass();
    EXPECT_EQ(rig.gui.all(ControlKind::TextField).at(0)->caption, c.kept)
        << "the field shows the cleaned name from the next pass on";
  }
}

// Bars go before the length is cut: "a|bcdefghijklmnopqrstu" has 21 letters and a bar, and keeps
// 20 letters, where cutting first would leave 19. The limit counts characters, not bytes, so
// accented and Japanese text also keeps 20.
TEST(NameFields, GroupNameLosesBarsAndStopsAtTwentyCharacters) {
  expectNameField("chordMode", &StartScript::groupName,
                  {{"Folk|Songs", "FolkSongs"},
                   {"|||", ""},
                   {"", ""},
                   {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
                   {"a|bcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},
                   {"Ärger über Öl für Ünë", "Ärger über Öl für Ün"},
                   {"ギターの歌のグループですよ、二十文字を超えます",
                    "ギターの歌のグループですよ、二十文字を超"}});
}

// The limit of ten holds for characters of four UTF-8 bytes too: twelve guitars become ten, none
// cut in half. In "C♯m7♭5/G♯ ok" the tenth character is the space, and it stays, since the ends
// are not trimmed.
TEST(NameFields, ChordNameLosesBarsAndStopsAtTenCharacters) {
  expectNameField("editChord", &StartScript::selectedChordName,
                  {{"Am|7", "Am7"},
                   {"|", ""},
                   {"Cmaj7add9sus4", "Cmaj7add9s"},
                   {"C♯m7♭5/G♯ ok", "C♯m7♭5/G♯ "},
                   {"🎸🎸🎸🎸🎸🎸🎸🎸🎸🎸🎸🎸", "🎸🎸🎸🎸🎸🎸🎸🎸🎸🎸"},
                   {"é|é|é|é|é|é|é|é|é|é|é", "éééééééééé"}});
}

// Built-in song titles are longer than the field's limit: opening the editor and saving must
// not cut them; only what the user types is held to the limit.
TEST(NameFields, ALongerBuiltInNameIsKeptUntilTheUserShortensIt) {
  TestRig rig;
  openEditor(rig, 55);
  const std::string title = rig.data.allGroupNames[55];
  // Guards the premise: if the built-in title were short, the rest would no longer test a name
  // beyond the limit.
  ASSERT_GT(title.size(), 20u);
  rig.pass();
  rig.clickButton("Save");
  EXPECT_EQ(rig.script->groupName, title);
  EXPECT_EQ(storedString(rig, "groupName55"), title);

  // While the held name is over the limit, an even longer text is refused whole and the title
  // stays as it was, not cut to 20. After "Saints" the name is within the limit, and from then on
  // longer text is cut at the 20th character, the "m" of "marching".
  rig.gui.typeText(title + " and more");
  rig.pass();
  EXPECT_EQ(rig.script->groupName, title) << "typing cannot make it longer";
  rig.gui.typeText("Saints");
  rig.pass();
  rig.gui.typeText("Saints and sinners marching home");
  rig.pass();
  EXPECT_EQ(rig.script->groupName, "Saints and sinners m") << "once short, the limit holds";
}

// The limits, and the bar refused at the key so that its removal never costs the next key.
TEST(NameFields, TheFieldsOfferTheirLimitsAndTheRefusedBarToTheGui) {
  TestRig rig;
  openEditor(rig, 0);
  rig.pass();
  EXPECT_EQ(rig.gui.all(ControlKind::TextField).at(0)->maxLength, 20);
  EXPECT_EQ(rig.gui.all(ControlKind::TextField).at(0)->refused, "|");
  rig.script->mainMode = "editChord";
  rig.pass();
  EXPECT_EQ(rig.gui.all(ControlKind::TextField).at(0)->maxLength, 10);
  EXPECT_EQ(rig.gui.all(ControlKind::TextField).at(0)->refused, "|");
}

// Looks at the last drawn pass only and returns 1 or 0, so callers add it up once per pass to
// count how long the mark stayed.
int passesWithMark(TestRig& rig) {
  for (const fake::Control& control : rig.gui.controls()) {
    if (control.image == fake::iconTexture(kIconMark)) return 1;
  }
  return 0;
}

// After a Save the mark stays exactly 50 passes, whatever screens the user moves through.
TEST(ConfirmationMark, StaysFiftyPassesAcrossScreenChanges) {
  TestRig rig;
  openEditor(rig, 0);
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));
  // The pass of the Save counts as the first. The five clicks of the route add five more, so 44 of
  // the 60 passes below still show the mark and the other 16 prove that it goes away.
  int shown = passesWithMark(rig);
  const char* route[] = {"Back", "Back", "Select\nGroup", "Back", "Back"};
  for (const char* caption : route) {
    rig.gui.clickCaption(caption);
    rig.pass();
    shown += passesWithMark(rig);
  }
  for (int pass = 0; pass < 60; ++pass) {
    rig.pass();
    shown += passesWithMark(rig);
  }
  EXPECT_EQ(shown, 50);
  EXPECT_EQ(rig.script->showMessageId, 0);
  EXPECT_EQ(rig.script->mainMode, "ready") << "the route went back to lead-guitar play";
}

// The mark says the Save is kept: while the store has not got it into lasting storage, no
// pass shows the mark or counts; once it has, the mark stays its 50 passes.
TEST(ConfirmationMark, WaitsUntilTheStoreHasTheSave) {
  TestRig rig;
  openEditor(rig, 0);
  // Must be set before the Save, or its own pass would already show the mark and count one down.
  rig.prefs.saved = false;
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Save")));
  int shown = passesWithMark(rig);
  for (int pass = 0; pass < 20; ++pass) {
    rig.pass();
    shown += passesWithMark(rig);
  }
  EXPECT_EQ(shown, 0);
  // Still the full 50 after the Save and 20 more passes, so waiting for the store costs the user
  // none of the mark's time.
  EXPECT_EQ(rig.script->showMessageId, 50);
  rig.prefs.saved = true;
  for (int pass = 0; pass < 60; ++pass) {
    rig.pass();
    shown += passesWithMark(rig);
  }
  EXPECT_EQ(shown, 50);
}

TEST(ConfirmationMark, ItsClickDoesNothing) {
  TestRig rig;
  openEditor(rig, 0);
  rig.script->showMessageId = 3;
  rig.clickImage(fake::iconTexture(kIconMark));
  EXPECT_EQ(rig.script->mainMode, "chordMode");
  // The counter, set by hand without a Save, drops by one for the pass as usual; the click neither
  // hides the mark sooner nor reaches a control beneath it that would change the mode.
  EXPECT_EQ(rig.script->showMessageId, 2);
}

struct FingeringCase {
  const char* name;
  std::vector<int> chord;
  std::vector<std::string> labels;  // string 1..6; "X" for the red not-played mark
};

// Each fret raises the open string by a semitone: in A major, fret 2 on D2 gives E2. An open
// string (0) still shows its note, and only -1 gives the red mark.
TEST(FingeringDisplay, ShowsTheChordsNotesAndRedMarks) {
  std::vector<FingeringCase> cases = {
      {"open strings", {0, 0, 0, 0, 0, 0}, {"E1", "A1", "D2", "G2", "B2", "E3"}},
      {"A major", {-1, 0, 2, 2, 2, 0}, {"X", "A1", "E2", "A2", "C#3", "E3"}},
      {"nothing played", {-1, -1, -1, -1, -1, -1}, {"X", "X", "X", "X", "X", "X"}},
      {"fret 23 everywhere", {23, 23, 23, 23, 23, 23}, {"D#3", "G#3", "C#4", "F#4", "A#4", "D#5"}},
  };
  for (const FingeringCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    rig.startUp();
    StartScript& s = *rig.script;
    fake::markStyles(s);
    s.currentChordStrings = c.chord;
    s.mainMode = "editChord";
    rig.pass();
    std::vector<std::string> shown;
    // Buttons are taken in the order they are drawn, so the list also proves that labels and marks
    // run from string 1 to 6. Other buttons of the screen, such as Save, match neither test and
    // are skipped. A mark drawn in the label style would be listed twice and fail the comparison.
    for (const fake::Control* b : rig.gui.all(ControlKind::Button)) {
      std::string style = fake::styleName(s, *b->style);
      if (style == "specialButton") shown.push_back(b->caption);
      if (b->caption != "X") continue;
      shown.push_back("X");
      EXPECT_EQ(style, "menuStyle");
      EXPECT_EQ(b->style->textColor, (Color{1, 0, 0, 1}));
      EXPECT_EQ(b->style->fontSize, 28);  // 6 % of 480
    }
    EXPECT_EQ(shown, c.labels);
  }
}

TEST(FingeringDisplay, LeavesTheMenuStyleAsTheFontColourSetsIt) {
  TestRig rig(1280, 720);
  rig.startUp();
  StartScript& s = *rig.script;
  s.currentChordStrings = {-1, -1, -1, -1, -1, -1};
  s.mainMode = "rhythm";
  rig.pass();
  EXPECT_EQ(s.menuStyle.fontSize, 28);  // 4 % of 720, truncated
  // Setting the fonts again must change nothing. Had the red marks left their colour or their
  // larger size (6 % of 720 is 43) in the shared menuStyle, the two copies would differ.
  GuiStyle afterPass = s.menuStyle;
  s.SetFontsCollor();
  EXPECT_EQ(s.menuStyle, afterPass);
}

TEST(FingeringDisplay, TwoHandsLabelsFollowTheFrettingHand) {
  TestRig rig;
  rig.startUp();
  StartScript& s = *rig.script;
  s.mainMode = "ready";
  s.twoHands = "yes";
  // Index 0 is not a string, so entry 3 is string 3. Its open note D2 is 26 in the note table, and
  // 30 is four frets higher, F#2.
  s.specialId[3] = 30;
  rig.pass();
  std::vector<std::string> labels;
  for (const fake::Control* b : rig.gui.all(ControlKind::Button)) labels.push_back(b->caption);
  EXPECT_EQ(labels, (std::vector<std::string>{"E1", "A1", "F#2", "G2", "B2", "E3"}));

  rig.gui.clickCaption("F#2");
  rig.pass();
  EXPECT_EQ(s.mainMode, "ready") << "a label's click changes nothing";
  EXPECT_EQ(s.specialId, (std::vector<int>{0, 16, 21, 30, 31, 35, 40}));

  s.twoHands = "no";
  rig.pass();
  EXPECT_TRUE(rig.gui.all(ControlKind::Button).empty());
}

// A rhythm chord that mutes a string tuned down to the lowest note leaves that strip on its
// open note, the lowest of the table, and its label names it.
TEST(FingeringDisplay, AMutedStripStringOnTheLowestNoteShowsItsName) {
  TestRig rig;
  rig.startUp();
  StartScript& s = *rig.script;
  // This tuning puts the open note of string 1 at index 0 of the note table. Zero must therefore
  // count as a real note, and the chord's -1 must not be added as a fret, since that would give
  // -1, outside the table.
  s.firstNoteId = -4;
  s.chordNames[0] = "muted";
  s.chordNoteIds[0] = {-1, 0, 0, 0, 0, 0};
  s.mainMode = "rhythm";
  ASSERT_TRUE(fake::clickTarget(rig, topButton("muted")));
  EXPECT_EQ(s.specialId[1], 0);
  s.twoHands = "yes";
  s.mainMode = "ready";
  rig.pass();
  EXPECT_EQ(rig.gui.all(ControlKind::Button).at(0)->caption, "C0");
}

TEST(FretGrid, HeaderAndMarkedCells) {
  TestRig rig;
  rig.startUp();
  StartScript& s = *rig.script;
  s.currentChordStrings = {-1, 3, 2, 0, 1, 0};
  s.mainMode = "editChord";
  rig.pass();
  std::vector<std::string> header;
  for (const fake::Control* b : rig.gui.all(ControlKind::LayoutButton)) {
    header.push_back(b->caption);
    EXPECT_NEAR(b->rect.width, 96, 0.01f);
    EXPECT_NEAR(b->rect.height, 38.4f, 0.01f);
  }
  // The expected header has 24 frets from high to low and then the X, the same 25 columns as the
  // cells below it.
  std::vector<std::string> expected;
  for (int f = 23; f >= 0; --f) expected.push_back(std::to_string(f));
  expected.push_back("X");
  EXPECT_EQ(header, expected);

  std::vector<const fake::Control*> cells = rig.gui.all(ControlKind::LayoutImageButton);
  ASSERT_EQ(cells.size(), 150u);
  for (int r = 0; r < 6; ++r) {
    for (int column = 0; column < 25; ++column) {
      // Column 0 is fret 23, column 23 is the open string, and column 24 gives -1, the value for
      // not played. Each row thus has exactly one marked cell, and the picture of the mark depends
      // on whether it is that last column.
      int fret = 23 - column;
      Texture want = fake::iconTexture(kIconFreeFret);
      if (fret == s.currentChordStrings[r])
        want = fake::iconTexture(fret == -1 ? kIconNotPlayed : kIconChosenFret);
      EXPECT_EQ(cells[r * 25 + column]->image, want) << "row " << r << " fret " << fret;
      EXPECT_NEAR(cells[r * 25 + column]->rect.width, 96, 0.01f);
      EXPECT_NEAR(cells[r * 25 + column]->rect.height, 48, 0.01f);
    }
  }
}

TEST(FretGrid, ClicksSetTheFretOfTheirString) {
  struct Case {
    int row, fret;
    std::vector<int> after;
  };
  std::vector<Case> cases = {
      {1, 5, {-1, 5, 2, 0, 1, 0}},    // another cell moves the mark
      {1, 3, {-1, 3, 2, 0, 1, 0}},    // the marked cell changes nothing
      {2, -1, {-1, 3, -1, 0, 1, 0}},  // the last cell mutes the string
      {0, 23, {23, 3, 2, 0, 1, 0}},  {0, -1, {-1, 3, 2, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    // The chord editor and the library browser both show the grid and edit the same
    // currentChordStrings, so each case must hold in both.
    for (const char* mode : {"editChord", "chooseChord"}) {
      SCOPED_TRACE(std::string(mode) + " row " + std::to_string(c.row));
      TestRig rig;
      rig.startUp();
      StartScript& s = *rig.script;
      s.currentChordStrings = {-1, 3, 2, 0, 1, 0};
      s.mainMode = mode;
      clickGridCell(rig, c.row, c.fret);
      EXPECT_EQ(s.currentChordStrings, c.after);
      // The pictures drawn before the click say nothing about it, so the grid is drawn again. The
      // check accepts either mark, since a click on the last column shows the not-played picture
      // rather than the chosen-fret one.
      rig.pass();
      std::vector<const fake::Control*> cells = rig.gui.all(ControlKind::LayoutImageButton);
      EXPECT_NE(cells[c.row * 25 + (23 - c.fret)]->image, fake::iconTexture(kIconFreeFret));
    }
  }
}

// Single arrows move one page and double arrows ten, held within 0 to 99: 12 goes back to 2, but 5
// stops at 0 and 95 stops at 99. Page p shows chords 25p + 1 to 25p + 25, so page 2 reads 51-75.
TEST(LibraryPages, PageButtonsStopAtTheEnds) {
  struct Case {
    int from;
    const char* button;
    int to;
    const char* caption;
  };
  std::vector<Case> cases = {
      {0, "<", 0, "Id =\n1-25"},        {0, "<<", 0, "Id =\n1-25"},
      {5, "<<", 0, "Id =\n1-25"},       {12, "<<", 2, "Id =\n51-75"},
      {3, ">", 4, "Id =\n101-125"},     {95, ">>", 99, "Id =\n2476-2500"},
      {99, ">", 99, "Id =\n2476-2500"}, {50, ">>", 60, "Id =\n1501-1525"},
      {7, "<", 6, "Id =\n151-175"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.button);
    TestRig rig;
    rig.startUp();
    StartScript& s = *rig.script;
    s.mainMode = "chooseChord";
    s.chordsGroupId = c.from;
    ASSERT_TRUE(fake::clickTarget(rig, topButton(c.button)));
    EXPECT_EQ(s.chordsGroupId, c.to);
    rig.pass();
    EXPECT_EQ(rig.gui.all(ControlKind::Label).at(0)->caption, c.caption);
    std::vector<std::string> numbers;
    for (const fake::Control* b : rig.gui.all(ControlKind::LayoutButton)) {
      // The final dot tells the chord numbers from the other layout buttons on this screen, the
      // fret grid's header among them.
      if (b->caption.ends_with(".")) numbers.push_back(b->caption);
    }
    // Has to stop the test on a wrong count, because front() and back() on an empty list are
    // undefined.
    ASSERT_EQ(numbers.size(), 25u);
    EXPECT_EQ(numbers.front(), std::to_string(25 * c.to + 1) + ".");
    EXPECT_EQ(numbers.back(), std::to_string(25 * c.to + 25) + ".");
  }
}

TEST(LibraryPages, ThePageSurvivesLeavingTheBrowser) {
  TestRig rig;
  rig.startUp();
  StartScript& s = *rig.script;
  s.mainMode = "chooseChord";
  ASSERT_TRUE(fake::clickTarget(rig, topButton(">>")));
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Back")));
  ASSERT_TRUE(fake::clickTarget(rig, topButton("Choose...")));
  // One ">>" from the first page leads to page 10, and coming back through "Choose..." must not
  // reset it.
  EXPECT_EQ(s.chordsGroupId, 10);
}

}  // namespace
}  // namespace plectrum
