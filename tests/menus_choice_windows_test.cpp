// The group list, the chord library list and the fret grid's scroll position: what each row
// shows, what a choice changes in memory and in the store, and what survives a restart.
#include <gtest/gtest.h>

#include "support/screen_driver.h"

namespace plectrum {
namespace {

using fake::ControlKind;
using fake::Target;
using fake::TestRig;

// Captions may repeat within the window, so occurrence, counted from 0, tells equal ones apart.
// Each row of the group list has an "Edit..." button, which makes the occurrence the same as the
// row index.
Target windowButton(const std::string& caption, int occurrence = 0) {
  return {ControlKind::LayoutButton, caption, {}, occurrence};
}

std::vector<const fake::Control*> windowButtons(const TestRig& rig) {
  return rig.gui.all(ControlKind::LayoutButton);
}

// The marker cells of a list: the buttons just before each row's number or name button.
std::vector<const fake::Control*> markers(const TestRig& rig, int columnsAfterMarker) {
  std::vector<const fake::Control*> found;
  std::vector<const fake::Control*> buttons = windowButtons(rig);
  // Walks the buttons one whole row at a time: with two columns after the marker it reads buttons
  // 0, 3, 6 and so on. The bound drops a trailing row that is not complete.
  for (size_t i = 0; i + columnsAfterMarker < buttons.size(); i += columnsAfterMarker + 1) {
    // The navigation buttons follow the rows in the same button list, so the walk has to end here
    // or they would count as markers.
    if (buttons[i]->caption == "Back") break;
    found.push_back(buttons[i]);
  }
  return found;
}

// The control must not be null. The caption is added to a failure message because the sizes alone
// would not tell which button was wrong.
void expectSize(const fake::Control* control, float width, float height) {
  EXPECT_NEAR(control->rect.width, width, 0.01f) << control->caption;
  EXPECT_NEAR(control->rect.height, height, 0.01f) << control->caption;
}

void startInGroupList(TestRig& rig) {
  rig.startUp();
  fake::markStyles(*rig.script);
  // Group ids count from 0 but rows are numbered from 1, so id 4 shows as "5. Blues".
  rig.data.allGroupNames[4] = "Blues";
  rig.script->mainMode = "groupMode";
}

TEST(GroupList, RowsMarkTheCurrentGroup) {
  TestRig rig;
  startInGroupList(rig);
  rig.script->groupId = 4;
  rig.pass();
  const StartScript& s = *rig.script;
  EXPECT_EQ(rig.gui.all(ControlKind::LayoutLabel).at(0)->caption, "Choose Group!");
  expectSize(rig.gui.all(ControlKind::LayoutLabel).at(0), 120, 72);
  std::vector<const fake::Control*> marks = markers(rig, 2);
  ASSERT_EQ(marks.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(marks[i]->caption, i == 4 ? "=>" : "") << i;
    EXPECT_EQ(fake::styleName(s, *marks[i]->style), i == 4 ? "emptyButton" : "menuStyle");
    expectSize(marks[i], 48, 48);
  }
  const fake::Control* name = rig.gui.find("5. Blues");
  ASSERT_NE(name, nullptr);
  expectSize(name, 320, 48);
  EXPECT_EQ(fake::styleName(s, *name->style), "menuStyle");
  expectSize(rig.gui.find("Edit..."), 96, 48);
  EXPECT_NE(rig.gui.find("100. " + rig.data.allGroupNames[99]), nullptr);
  EXPECT_EQ(rig.gui.find("Back")->rect.y, 0) << "the top bar's Back comes first";
  // Counting from the end skips the 300 row buttons: the window's own Back is last but one and
  // Exit is last.
  EXPECT_EQ(windowButtons(rig).end()[-2]->caption, "Back");
  expectSize(windowButtons(rig).end()[-2], 120, 72);
  EXPECT_EQ(windowButtons(rig).back()->caption, "Exit");
}

TEST(GroupList, ChoosingAGroupByNameKeepsTheListAndStoresIt) {
  TestRig rig;
  startInGroupList(rig);
  StartScript& s = *rig.script;
  s.chordNames[0] = "picked";  // an unsaved pick of the old group
  // A group owns 25 consecutive library chords, so group 4 starts at 25 * 4 = 100. This row has to
  // replace the unsaved pick in slot 0.
  rig.data.allChordNames[100] = "E5";
  rig.data.allChordNotes[100] = {0, 2, 2, -1, -1, -1};
  ASSERT_TRUE(fake::clickTarget(rig, windowButton("5. Blues")));

  EXPECT_EQ(s.mainMode, "groupMode");
  EXPECT_EQ(s.groupId, 4);
  EXPECT_EQ(s.groupName, "Blues");
  // This fails both when the key was not stored and when it was stored as something other than an
  // int.
  EXPECT_EQ(std::get<int>(rig.prefs.values.at("groupId")), 4);
  EXPECT_EQ(s.chordNames[0], "E5");
  EXPECT_EQ(s.selectedChordId, 0);
  EXPECT_EQ(s.selectedChordName, "E5");
  EXPECT_EQ(s.currentChordStrings, (std::vector<int>{0, 2, 2, -1, -1, -1}));
  // The markers are read from drawn controls, so the choice shows up in them only after another
  // pass.
  rig.pass();
  EXPECT_EQ(markers(rig, 2)[4]->caption, "=>");
  EXPECT_EQ(markers(rig, 2)[0]->caption, "");

  // A second rig that receives nothing but the stored values stands for a restart. They must be in
  // place before startUp, which reads the group id from them.
  TestRig next;
  next.prefs.values = rig.prefs.values;
  next.startUp();
  EXPECT_EQ(next.script->groupId, 4);
}

TEST(GroupList, EditKeepsATypedNameOnlyForTheCurrentGroup) {
  struct Case {
    int editRow;
    std::string name;
  };
  // The first case edits the group that is already current, the second switches to another one.
  // The typed name may survive only in the first, while the unsaved chord pick is lost in both.
  for (const Case& c : {Case{0, "My songs"}, Case{4, "Blues"}}) {
    TestRig rig;
    startInGroupList(rig);
    StartScript& s = *rig.script;
    s.groupName = "My songs";  // typed in the group editor, not saved
    s.chordNames[3] = "picked";
    // Switched on beforehand, so that finding it inactive later proves that Edit turned it off.
    s.specialStrings->setActive(true);
    ASSERT_TRUE(fake::clickTarget(rig, windowButton("Edit...", c.editRow)));
    EXPECT_EQ(s.mainMode, "chordMode");
    EXPECT_EQ(s.groupId, c.editRow);
    EXPECT_EQ(s.groupName, c.name);
    EXPECT_EQ(s.chordNames[3], rig.data.allChordNames[25 * c.editRow + 3])
        << "unsaved picks are dropped";
    EXPECT_EQ(s.selectedChordName, s.chordNames[0]);
    EXPECT_FALSE(s.specialStrings->activeSelf());
  }
}

TEST(GroupList, TheScrollPositionSurvivesBetweenVisits) {
  TestRig rig;
  startInGroupList(rig);
  rig.gui.scrollTo({0, 640});
  rig.pass();
  EXPECT_EQ(rig.script->scrollGroupPosition, (Vec2{0, 640}));
  // Drawing another screen in between shows that the position is kept in the script and handed
  // back to the scroll view on return.
  rig.script->mainMode = "rhythm";
  rig.pass();
  rig.script->mainMode = "groupMode";
  rig.pass();
  EXPECT_EQ(rig.gui.all(ControlKind::BeginScrollView).at(0)->vector, (Vec2{0, 640}));
}

// Puts the browser on a library page that need not belong to the slot's own group. The group id is
// set before the load, and the slot's name is copied after it, so that it comes from the loaded
// group.
void startInBrowser(TestRig& rig, int group, int slot, int page) {
  rig.startUp();
  fake::markStyles(*rig.script);
  StartScript& s = *rig.script;
  s.groupId = group;
  s.loadCurrentGroup();
  s.selectedChordId = slot;
  s.selectedChordName = s.chordNames[slot];
  s.chordsGroupId = page;
  s.mainMode = "chooseChord";
}

TEST(LibraryList, TwentyFiveNumberedRowsAndTheSlotsOwnChordMarked) {
  struct Case {
    int group, slot, page, markedRow;  // -1: no row marked
  };
  // A row is marked only when the page is the slot's own group: group 7 slot 3 marks row 3 on page
  // 7 and nothing on page 8. Page 99 checks the end of the library, where the last row is chord
  // 2499, captioned "2500.".
  for (const Case& c : {Case{7, 3, 7, 3}, Case{0, 0, 0, 0}, Case{99, 24, 99, 24}, Case{7, 3, 8, -1},
                        Case{2, 10, 0, -1}}) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    TestRig rig;
    startInBrowser(rig, c.group, c.slot, c.page);
    rig.pass();
    EXPECT_EQ(rig.gui.all(ControlKind::LayoutLabel).at(0)->caption, "Select Chord");
    std::vector<const fake::Control*> marks = markers(rig, 2);
    ASSERT_EQ(marks.size(), 25u);
    std::vector<const fake::Control*> buttons = windowButtons(rig);
    for (int row = 0; row < 25; ++row) {
      int n = 25 * c.page + row;
      EXPECT_EQ(marks[row]->caption, row == c.markedRow ? "=>" : "");
      EXPECT_EQ(buttons[3 * row + 1]->caption, std::to_string(n + 1) + ".");
      EXPECT_EQ(buttons[3 * row + 2]->caption, rig.data.allChordNames[n]);
      EXPECT_EQ(fake::styleName(*rig.script, *buttons[3 * row + 2]->style), "emptyButton");
      EXPECT_NEAR(buttons[3 * row + 2]->rect.width, 120, 0.01f);
    }
  }
}

TEST(LibraryList, APickReplacesTheSlotInMemoryOnly) {
  TestRig rig;
  startInBrowser(rig, 7, 3, 40);
  // Page 40 covers chords 1000 to 1024, so this is its row 2. The target slot, group 7 slot 3, is
  // library chord 25 * 7 + 3 = 178, which the pick must leave alone.
  rig.data.allChordNames[1002] = "picked G";
  rig.data.allChordNotes[1002] = {3, 2, 0, 0, 0, 3};
  // Forgets the keys written so far, so that the empty list checked below speaks for the pick
  // alone.
  rig.prefs.writtenKeys.clear();
  std::string oldName = rig.data.allChordNames[178];
  ChordRow oldRow = rig.data.allChordNotes[178];
  ASSERT_TRUE(fake::clickTarget(rig, windowButton("picked G")));

  StartScript& s = *rig.script;
  EXPECT_EQ(s.mainMode, "chooseChord");
  EXPECT_EQ(s.selectedChordName, "picked G");
  EXPECT_EQ(s.chordNames[3], "picked G");
  EXPECT_EQ(s.chordNoteIds[3], (ChordRow{3, 2, 0, 0, 0, 3}));
  EXPECT_EQ(s.currentChordStrings, (std::vector<int>{3, 2, 0, 0, 0, 3}));
  EXPECT_EQ(rig.data.allChordNames[178], oldName);
  EXPECT_TRUE(rig.prefs.writtenKeys.empty());
  rig.pass();
  EXPECT_EQ(rig.gui.all(ControlKind::LayoutImageButton).at(20)->image,
            fake::iconTexture(kIconChosenFret))
      << "the fret grid shows the picked chord at once";

  TestRig next;
  next.prefs.values = rig.prefs.values;
  next.startUp();
  // The restarted rig still has the old chord, since the pick lived only in the first rig's
  // memory.
  EXPECT_EQ(next.data.allChordNames[178], oldName);
  EXPECT_EQ(next.data.allChordNotes[178], oldRow);
}

// Two picks for two slots reach the store through one group Save, each under its own key.
TEST(LibraryList, TwoPicksAreSavedByOneGroupSave) {
  TestRig rig;
  startInBrowser(rig, 1, 2, 0);
  StartScript& s = *rig.script;
  rig.data.allChordNames[0] = "first pick";
  rig.data.allChordNotes[0] = {-1, 23, 22, 21, 20, 19};
  rig.data.allChordNames[1] = "second pick";
  rig.data.allChordNotes[1] = {5, -1, 7, -1, 9, -1};
  ASSERT_TRUE(fake::clickTarget(rig, windowButton("first pick")));
  // Only the target slot moves. The group is not loaded again, which would drop the first pick.
  s.selectedChordId = 4;
  ASSERT_TRUE(fake::clickTarget(rig, windowButton("second pick")));
  // The mode is set directly because entering through the group list's Edit button discards
  // unsaved picks.
  s.mainMode = "chordMode";
  rig.prefs.writtenKeys.clear();
  ASSERT_TRUE(fake::clickTarget(rig, {ControlKind::Button, "Save"}));
  // Slots 2 and 4 of group 1 are chords 25 + 2 = 27 and 25 + 4 = 29. The comparison is exact: the
  // name keys come before the note keys, and slots without a pick write no key.
  EXPECT_EQ(rig.prefs.writtenKeys,
            (std::vector<std::string>{"groupName1", "chordNames27", "chordNames29", "chordNotes27",
                                      "chordNotes29"}));
  EXPECT_EQ(std::get<std::string>(rig.prefs.values.at("chordNotes27")), "-1|23|22|21|20|19");
  EXPECT_EQ(std::get<std::string>(rig.prefs.values.at("chordNotes29")), "5|-1|7|-1|9|-1");
}

// The options menu and the fret grid keep one scroll position between them.
TEST(FretGridWindow, SharesItsScrollPositionAndStoresItsRectangle) {
  TestRig rig(1280, 720);
  rig.startUp();
  StartScript& s = *rig.script;
  s.scrollMenuPosition = {300, 0};
  s.mainMode = "editChord";
  rig.pass();
  EXPECT_EQ(rig.gui.all(ControlKind::BeginScrollView).at(0)->vector, (Vec2{300, 0}));
  // These figures hold for the 1280 by 720 screen: 198 + 1064 = 1262 leaves 18 pixels at the right
  // edge.
  EXPECT_NEAR(s.windowMenu.x, 198, 0.01f);
  EXPECT_NEAR(s.windowMenu.width, 1064, 0.01f);
  rig.gui.scrollTo({500, 0});
  rig.pass();
  EXPECT_EQ(s.scrollMenuPosition, (Vec2{500, 0}));
  s.mainMode = "chooseChord";
  rig.pass();
  // Two scroll views are drawn in this mode, and the second one takes the position last scrolled
  // to in the editor.
  EXPECT_EQ(rig.gui.all(ControlKind::BeginScrollView).at(1)->vector, (Vec2{500, 0}));
  // The same rectangle is rewritten for each mode: its left edge moves from 198 to 720 when the
  // chord list is shown as well.
  EXPECT_NEAR(s.windowMenu.x, 720, 0.01f);
  EXPECT_NEAR(s.windowChoose.width, 468, 0.01f);
}

}  // namespace
}  // namespace plectrum
