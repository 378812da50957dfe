// Chord button colours, text colour, backdrop and skin: SetCollors and SetFontsCollor, the look
// rows of the options window with their bounds and messages, and the two colour editor screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/stored_settings.h"
#include "support/screen_driver.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::colourTexture;
using fake::Control;
using fake::ControlKind;
using fake::iconTexture;
using fake::kDefaultSlotColours;
using fake::Target;
using fake::TestRig;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

class Colours : public ::testing::Test {
 protected:
  void SetUp() override { rig.startUp(); }

  StartScript& script() { return *rig.script; }
  // Slots count from 0 but chord buttons from 1, so slot 7 is chordButton(8).
  Texture buttonTexture(int slot) { return rig.chordButton(slot + 1).mainTexture; }
  // A missing key or a value of another type throws here, which fails the test just as a wrong
  // number would.
  int storedInt(const std::string& key) { return std::get<int>(rig.prefs.values.at(key)); }

  // One pass that draws only the given option row, clicking the step icon if one is given.
  void rowPass(void (StartScript::*row)(), int icon = -1) {
    // The click is queued before the pass begins, so the row finds it waiting when it draws its
    // icons.
    if (icon >= 0) rig.gui.clickImage(iconTexture(icon));
    rig.gui.beginPass();
    (script().*row)();
    // Without this check, a click that hit nothing would look the same as a step correctly held at
    // its bound.
    if (icon >= 0) {
      EXPECT_FALSE(rig.gui.clickMissed());
    }
  }

  std::vector<const GuiStyle*> textStyles() {
    StartScript& s = script();
    return {&s.menuStyle, &s.emptyButton, &s.specialButton, &s.inputStyle};
  }

  TestRig rig;
};

TEST_F(Colours, SetCollorsGivesEverySlotItsPaletteColour) {
  for (int slot = 0; slot < 25; ++slot) {
    EXPECT_EQ(buttonTexture(slot), colourTexture(kDefaultSlotColours[slot])) << slot;
  }
  // Palette ids run from 0 to 24, so this is the highest valid one.
  script().collorIds[4] = "24";
  script().SetCollors();
  EXPECT_EQ(buttonTexture(4), colourTexture(24));
  EXPECT_EQ(rig.object("chordObject0").mainTexture, Texture{});  // entry 0 is no chord button
}

// An entry has to be a whole number within the palette. "3|4" fails although it starts with a
// digit, and "99999999999" must be rejected without overflowing an int.
TEST_F(Colours, SetCollorsSkipsEntriesThatNameNoPaletteColour) {
  StartScript& s = script();
  for (const char* bad : {"x", "", "25", "-1", "3|4", "99999999999"}) {
    SCOPED_TRACE(bad);
    // Blanked first, so a skipped slot stays empty instead of showing its earlier colour.
    rig.chordButton(3).mainTexture = Texture{};
    s.collorIds[2] = bad;
    s.SetCollors();
    EXPECT_EQ(buttonTexture(2), Texture{});
    // The slot after the bad entry is still coloured, so one bad entry does not end the loop.
    EXPECT_EQ(buttonTexture(3), colourTexture(kDefaultSlotColours[3]));
  }
  // A shorter list colours the slots it has.
  s.collorIds = {"5", "6", "7"};
  s.SetCollors();
  // The third and last entry reaches slot 2; SetCollors has to stop at the end of the list rather
  // than at 25.
  EXPECT_EQ(buttonTexture(2), colourTexture(7));
}

TEST_F(Colours, SetFontsCollorGivesAllFourStylesTheTableColour) {
  const std::pair<int, Color> table[] = {
      {0, kWhite},       {1, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
      {2, {1, 0, 0, 1}}, {3, {0.5f, 0.5f, 0.5f, 1}},
      {4, kGreen},       {5, {0.5f, 0.5f, 0.5f, 1}},
      {6, {0, 1, 1, 1}}, {7, {0, 0, 1, 1}},
  };
  for (const auto& [id, colour] : table) {
    script().fontCollorId = id;
    script().SetFontsCollor();
    for (const GuiStyle* style : textStyles()) EXPECT_EQ(style->textColor, colour) << id;
  }
  // Ids just outside 0 to 7 give the blue of id 7, not the white of id 0.
  for (int outside : {-1, 8}) {
    script().fontCollorId = outside;
    script().SetFontsCollor();
    for (const GuiStyle* style : textStyles()) EXPECT_EQ(style->textColor, (Color{0, 0, 1, 1}));
  }
}

// One click on one row: the field is set to `before`, `icon` is clicked, and `after` is expected
// both in the field and under `key` in the preferences.
struct LookStep {
  void (StartScript::*row)();
  int StartScript::*field;
  const char* key;
  int before;
  IconSlot icon;
  int after;
  // The number shown is one above the field, so id 0 reads as 1.
  const char* message;
};

TEST_F(Colours, LookRowsStepWithinTheirRangeAndAlwaysStoreAndReport) {
  // The rig has three backdrops and three skins.
  const LookStep steps[] = {
      {&StartScript::ChangeBackCollors, &StartScript::backgroundId, "backgroundId", 0,
       kIconSmallDown, 0, "Back:\n1"},
      {&StartScript::ChangeBackCollors, &StartScript::backgroundId, "backgroundId", 0, kIconSmallUp,
       1, "Back:\n2"},
      {&StartScript::ChangeBackCollors, &StartScript::backgroundId, "backgroundId", 2, kIconSmallUp,
       2, "Back:\n3"},
      {&StartScript::ChangeFontCollor, &StartScript::fontCollorId, "fontCollorId", 0,
       kIconSmallDown, 0, "Collor:\n1"},
      {&StartScript::ChangeFontCollor, &StartScript::fontCollorId, "fontCollorId", 3, kIconSmallUp,
       4, "Collor:\n5"},
      {&StartScript::ChangeFontCollor, &StartScript::fontCollorId, "fontCollorId", 7, kIconSmallUp,
       7, "Collor:\n8"},
      {&StartScript::ChangeGuitarSkin, &StartScript::guitarSkinId, "guitarSkinId", 1,
       kIconSmallDown, 0, "Guitar\n1"},
      {&StartScript::ChangeGuitarSkin, &StartScript::guitarSkinId, "guitarSkinId", 1, kIconSmallUp,
       2, "Guitar\n3"},
      {&StartScript::ChangeGuitarSkin, &StartScript::guitarSkinId, "guitarSkinId", 2, kIconSmallUp,
       2, "Guitar\n3"},
  };
  // Preferences carry over from step to step, which proves that a click at a bound still stores.
  // The second backdrop step leaves 1 stored; the third starts at 2, cannot go higher, and must
  // still replace that 1 with 2.
  for (const LookStep& step : steps) {
    SCOPED_TRACE(std::string(step.key) + " from " + std::to_string(step.before) + " icon " +
                 std::to_string(step.icon));
    script().*step.field = step.before;
    rowPass(step.row, step.icon);
    EXPECT_EQ(script().*step.field, step.after);
    EXPECT_EQ(script().mainMessage, step.message);
    EXPECT_EQ(storedInt(step.key), step.after);
  }
}

TEST_F(Colours, LookRowsApplyTheirChoiceAtOnce) {
  // Icon 2 steps up in all three rows: backdrop 0 to 1, text colour 3 to 4, which is green, and
  // skin 1 to 2.
  rowPass(&StartScript::ChangeBackCollors, 2);
  EXPECT_EQ(rig.object("screenObject").mainTexture, fake::backgroundTexture(1));
  // Drawn again without a click, so the preview, the row's second image button, is read from a
  // pass that began with the new backdrop.
  rowPass(&StartScript::ChangeBackCollors);
  EXPECT_EQ(rig.gui.all(ControlKind::LayoutImageButton)[1]->image, fake::backgroundTexture(1));

  script().fontCollorId = 3;
  rowPass(&StartScript::ChangeFontCollor, 2);
  for (const GuiStyle* style : textStyles()) EXPECT_EQ(style->textColor, kGreen);

  rowPass(&StartScript::ChangeGuitarSkin, 2);
  for (const char* part : {"body", "nut", "head", "fretboard"}) {
    EXPECT_EQ(rig.object(part).mainTexture, fake::skinTexture(2)) << part;
  }
  // These two take the new skin at the next start only.
  EXPECT_EQ(rig.object("side").mainTexture, fake::skinTexture(1));
  EXPECT_EQ(rig.object("headBack").mainTexture, fake::skinTexture(1));
}

// Every look value is moved off its default first, so what the reset touches and what it leaves
// alone can be told apart. Skin 0 differs from the rig's starting skin 1.
TEST_F(Colours, ResetCollorsResetsTextAndBackdropOnly) {
  StartScript& s = script();
  s.fontCollorId = 4;
  s.SetFontsCollor();
  s.backgroundId = 2;
  s.guitarSkinId = 0;
  s.collorIds[0] = "9";
  s.SetCollors();
  rig.gui.clickCaption("Reset Collors!");
  // No icon is passed because the click was already queued by caption, so the missed-click check
  // is made by hand below.
  rowPass(&StartScript::ResetDefaultCollors);
  EXPECT_FALSE(rig.gui.clickMissed());
  EXPECT_EQ(s.mainMessage, "Reset");
  EXPECT_EQ(s.fontCollorId, 0);
  EXPECT_EQ(storedInt("fontCollorId"), 0);
  for (const GuiStyle* style : textStyles()) EXPECT_EQ(style->textColor, kWhite);
  EXPECT_EQ(s.backgroundId, 0);
  EXPECT_EQ(storedInt("backgroundId"), 0);
  EXPECT_EQ(rig.object("screenObject").mainTexture, fake::backgroundTexture(0));
  EXPECT_EQ(s.guitarSkinId, 0);
  // The skin was set through its field and never stored, so a key here could only have been
  // written by the reset.
  EXPECT_FALSE(rig.prefs.has("guitarSkinId"));
  EXPECT_EQ(buttonTexture(0), colourTexture(9));
}

// ---- The colour editor screens, drawn by the GUI pass ----

class ColourScreens : public Colours {
 protected:
  // Start-up has to come before the mode is set. The pass then draws the colour screen, so tests
  // can inspect its controls at once.
  void SetUp() override {
    Colours::SetUp();
    script().mainMode = "collors";
    rig.pass();
  }

  // Matching on kind as well as caption matters in the editor, which has a Button and a
  // LayoutButton for both "Back" and "Exit".
  bool click(ControlKind kind, const std::string& caption) {
    return fake::clickTarget(rig, Target{.kind = kind, .caption = caption});
  }
};

TEST_F(ColourScreens, CollorsShowsEachSlotsColourUnderItsChordName) {
  const Control* exit = rig.gui.find("Exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->rect, (Rect{0, 0, 72, 72}));
  EXPECT_NE(rig.gui.find(script().groupCaption()), nullptr);

  std::vector<const Control*> tiles = rig.gui.all(ControlKind::DrawTexture);
  ASSERT_EQ(tiles.size(), 25u);
  for (int slot = 0; slot < 25; ++slot) {
    const Control& tile = *tiles[slot];
    EXPECT_EQ(tile.image, colourTexture(kDefaultSlotColours[slot]));
    // Steps to the next control in the pass's list, which relies on the list being contiguous and
    // in drawing order.
    const Control& button = *(&tile + 1);  // the chord's name drawn over its colour
    EXPECT_EQ(button.kind, ControlKind::Button);
    EXPECT_EQ(button.caption, script().chordNames[slot]);
    EXPECT_EQ(button.rect, tile.rect);
  }
  // The grid's far corner, column 4 and row 4. Columns are 160 wide with an inset of 0.05, giving
  // 0.05 * 160 = 8 for the first tile and 4.05 * 160 = 648 for the last. Rows are 67.2 high and
  // start at 1.15, giving 77.28 and 5.15 * 67.2 = 346.08.
  Rect last = tiles[24]->rect;
  EXPECT_FLOAT_EQ(tiles[0]->rect.x, 8.0f);
  EXPECT_FLOAT_EQ(tiles[0]->rect.y, 77.28f);
  EXPECT_FLOAT_EQ(last.x, 4.05f * 160.0f);
  EXPECT_FLOAT_EQ(last.y, 5.15f * 67.2f);
  EXPECT_FLOAT_EQ(last.width, 144.0f);
  EXPECT_FLOAT_EQ(last.height, 57.6f);
}

TEST_F(ColourScreens, ATileOpensTheEditorForItsSlot) {
  // The click goes to the tile's area, where the chord's button lies over the texture with the
  // same rectangle.
  rig.gui.clickRect(rig.gui.all(ControlKind::DrawTexture)[7]->rect);
  int countBefore = script().adMobId;
  rig.pass();
  EXPECT_EQ(script().mainMode, "editCollor");
  EXPECT_EQ(script().currentCollorId, 7);
  // The editor opens with the slot's present colour selected: slot 7 has palette colour 6 by
  // default.
  EXPECT_EQ(script().selectedCollorId, 6);
  EXPECT_NE(script().adMobId, countBefore);
}

TEST_F(ColourScreens, CollorsTopBar) {
  // Made visible first, so that being hidden by Back can be observed.
  script().specialStrings->setActive(true);
  click(ControlKind::Button, "Back");
  EXPECT_EQ(script().mainMode, "chordMode");
  EXPECT_FALSE(script().specialStrings->activeSelf());

  // Back has already left this screen, so the mode is restored before Exit is tried.
  script().mainMode = "collors";
  click(ControlKind::Button, "Exit");
  EXPECT_EQ(script().mainMode, "exit");
  EXPECT_EQ(script().oldMainMode, "collors");
}

TEST_F(ColourScreens, EditorMarksTheChosenColourAndRecoloursAtOnce) {
  StartScript& s = script();
  // Sets by hand the state that clicking tile 7 would leave.
  s.mainMode = "editCollor";
  s.currentCollorId = 7;
  s.selectedCollorId = 6;
  rig.pass();
  std::vector<const Control*> bars = rig.gui.all(ControlKind::ScrollbarSizes);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_FLOAT_EQ(bars[0]->vector.x, 38.4f);
  EXPECT_FLOAT_EQ(bars[0]->vector.y, 0.0f);
  std::vector<const Control*> windows = rig.gui.all(ControlKind::Window);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->rect, (Rect{80, 72, 640, 336}));
  EXPECT_NE(rig.gui.find("Select Collor!"), nullptr);

  std::vector<const Control*> swatches = rig.gui.all(ControlKind::LayoutImageButton);
  ASSERT_EQ(swatches.size(), 25u);
  for (int i = 0; i < 25; ++i) {
    // The marker is the control drawn just before its swatch. Unselected swatches have one too,
    // with an empty caption, so stepping back by one holds for all 25.
    const Control& marker = *(swatches[i] - 1);
    EXPECT_EQ(marker.caption, i == 6 ? "=>" : "") << i;
    EXPECT_EQ(swatches[i]->image, colourTexture(i));
  }

  rig.gui.clickImage(colourTexture(12));
  rig.pass();
  EXPECT_EQ(s.selectedCollorId, 12);
  EXPECT_EQ(s.collorIds[7], "12");
  EXPECT_EQ(buttonTexture(7), colourTexture(12));
  // Choosing a colour leaves the editor open; another pass is then needed to find the marker drawn
  // after the choice.
  EXPECT_EQ(s.mainMode, "editCollor");
  rig.pass();
  EXPECT_EQ(rig.gui.find("=>")->rect, (Rect{0, 0, 48, 48}));
}

// A chosen colour is stored at the click, in the text that start-up splits, and the next start
// gives the slot that colour again.
TEST_F(ColourScreens, AChosenColourIsStoredAndBackAtTheNextStart) {
  StartScript& s = script();
  s.mainMode = "editCollor";
  // Two choices in a row, including palette id 0 and the last slot. The second must keep the first
  // in the stored text: entry 7 reads 12 and entry 24 reads 0.
  for (auto [slot, colour] : {std::pair{7, 12}, std::pair{24, 0}}) {
    s.currentCollorId = slot;
    rig.pass();
    rig.gui.clickImage(colourTexture(colour));
    rig.pass();
  }
  EXPECT_EQ(std::get<std::string>(rig.prefs.values.at("collorPrefs")),
            "1|1|2|2|3|4|5|12|7|7|8|9|10|11|12|13|13|13|13|14|15|16|17|18|0");

  TestRig next;
  // The preferences are copied before startUp, since that is when the stored colours are read.
  next.prefs.values = rig.prefs.values;
  next.startUp();
  EXPECT_EQ(next.chordButton(8).mainTexture, colourTexture(12));
  EXPECT_EQ(next.chordButton(25).mainTexture, colourTexture(0));
  // Button 7 is slot 6, next to the changed slot 7, and keeps its default.
  EXPECT_EQ(next.chordButton(7).mainTexture, colourTexture(kDefaultSlotColours[6]));
}

TEST_F(ColourScreens, EditorBackReappliesEverySlot) {
  StartScript& s = script();
  s.mainMode = "editCollor";
  // Button 20 is slot 19, which is not being edited; its colour returns only if Back reapplies the
  // whole list.
  rig.chordButton(20).mainTexture = Texture{};
  s.specialStrings->setActive(true);
  int countBefore = s.adMobId;
  click(ControlKind::LayoutButton, "Back");
  EXPECT_EQ(s.mainMode, "collors");
  EXPECT_EQ(buttonTexture(19), colourTexture(kDefaultSlotColours[19]));
  EXPECT_NE(s.adMobId, countBefore);
  // Unlike Back on the colour screen, which hides specialStrings, Back from the editor leaves them
  // as they were.
  EXPECT_TRUE(s.specialStrings->activeSelf());

  s.mainMode = "editCollor";
  click(ControlKind::Button, "Back");
  EXPECT_EQ(s.mainMode, "collors");
  EXPECT_TRUE(s.specialStrings->activeSelf());

  // Both Exit buttons must record the editor as the screen that was left, so the mode is set anew
  // for each.
  for (ControlKind kind : {ControlKind::Button, ControlKind::LayoutButton}) {
    s.mainMode = "editCollor";
    click(kind, "Exit");
    EXPECT_EQ(s.mainMode, "exit");
    EXPECT_EQ(s.oldMainMode, "editCollor");
  }
}

}  // namespace
}  // namespace plectrum
