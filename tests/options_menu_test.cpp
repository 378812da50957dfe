// The options window: its rows and their order, the envelope steps and bounds, the start note
// and string tuning with their refusals, two-hands and attack modes, lead and rhythm guitar,
// and the reset rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/screen_driver.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::Control;
using fake::ControlKind;
using fake::iconTexture;
using fake::TestRig;

// Before a test body runs, the rig has been started, the mode is "options" and one pass of the
// window is drawn, so a test can read the controls or click at once. Clicks are not calls into the
// script: a helper registers the click, then draws a pass in which the matching button reports it.
class OptionsMenu : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  // startUp() must come first, because the mode set here has to replace the one start-up leaves
  // behind.
  void start() {
    rig.startUp();
    script().mainMode = "options";
    pass();
  }

  StartScript& script() { return *rig.script; }

  // One pass of the options window.
  void pass() {
    // beginPass() has to precede the window call, so that the recorded controls and the pending
    // click belong to this drawing of the window.
    rig.gui.beginPass();
    script().GlobalMenuWindow(1);
  }

  // The click is registered before the pass, since a button acts while it is being drawn. Controls
  // above the clicked one therefore still show the old state when this returns; draw another pass
  // before checking them. Occurrences count from 0 down the window, so "On" or "Off" is 0 for two
  // hands and 1 for attack mode. A failed ASSERT leaves this helper but not the calling test.
  void click(const std::string& caption, int occurrence = 0) {
    rig.gui.clickCaption(caption, occurrence);
    pass();
    ASSERT_FALSE(rig.gui.clickMissed()) << "no button " << caption;
  }

  // Works like click(), but picks the button by its texture, for the buttons that have no caption.
  void clickImage(Texture image, int occurrence = 0) {
    rig.gui.clickImage(image, occurrence);
    pass();
    ASSERT_FALSE(rig.gui.clickMissed()) << "no image button " << image.id;
  }

  // The rows share their icons, so the occurrence selects the row. For the note icons 0 is the
  // start note and 1 to 6 are the strings; for the large and small arrows 0 to 2 are the three
  // envelope rows.
  void clickIcon(int icon, int occurrence = 0) { clickImage(iconTexture(icon), occurrence); }

  // Captions of the window's text buttons (labels drawn as buttons included), in order.
  std::vector<std::string> buttonCaptions() { return rig.gui.captions(ControlKind::LayoutButton); }

  // Draws a fresh pass before searching, so a caption that lies above the button just clicked is
  // read in its new state.
  bool hasCaption(const std::string& caption) {
    pass();
    return rig.gui.find(caption) != nullptr;
  }

  // The controls of the row holding the caption, between its begin and end of row.
  std::vector<Control> rowOf(const std::string& caption) {
    const std::vector<Control>& controls = rig.gui.controls();
    const Control* found = rig.gui.find(caption);
    // An unknown caption gives an empty row, so a caller must check for that before it indexes the
    // result.
    if (!found) return {};
    // find() returns a pointer into the controls of the last pass, which makes the subtraction a
    // valid index.
    size_t at = static_cast<size_t>(found - controls.data());
    // Both ends start at the caption and walk outwards, begin to the nearest start of a row and
    // end to the nearest end of one.
    size_t begin = at, end = at;
    while (begin > 0 && controls[begin].kind != ControlKind::BeginHorizontal) --begin;
    while (end < controls.size() && controls[end].kind != ControlKind::EndHorizontal) ++end;
    // The begin marker is skipped and the end marker is left out, so index 0 is the first control
    // inside the row.
    return {controls.begin() + static_cast<long>(begin + 1),
            controls.begin() + static_cast<long>(end)};
  }

  // These three readers also check that the key exists and has the right type: at() throws for a
  // key that was not stored, and std::get throws when the value has another type. Either one fails
  // the test.
  float storedFloat(const std::string& key) { return std::get<float>(rig.prefs.values.at(key)); }
  int storedInt(const std::string& key) { return std::get<int>(rig.prefs.values.at(key)); }
  std::string storedString(const std::string& key) {
    return std::get<std::string>(rig.prefs.values.at(key));
  }

  // A new rig comes with each test, so settings stored by one test are not seen by the next.
  TestRig rig;
};

// Whether `wanted` appears in `all` in this order (other entries may lie between).
bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
  // Index of the entry still waited for. Because it moves forward only on a match, a caption
  // listed twice, such as "Back", must be met twice, the second time after everything listed
  // between.
  size_t next = 0;
  for (const std::string& caption : all) {
    if (next < wanted.size() && caption == wanted[next]) ++next;
  }
  return next == wanted.size();
}

// The envelope rows at the start-up values 0.9, 0.1 and 0.02. They are kept apart because they
// vanish as a group when attack mode is off.
const std::vector<std::string> kEnvelopeCaptions = {"Start Attack = 90 %", "Attack Step = 10 %",
                                                    "Release Step = 2 %"};

TEST_F(OptionsMenu, RowsInOrderWithAndWithoutAttackMode) {
  std::vector<std::string> rows = {"Back",
                                   "Exit",
                                   "Lead Guitar / Rhythm Guitar\n" + std::string(52, '-'),
                                   "OPTIONS\n" + std::string(18, '-'),
                                   "Two Hands Mode",
                                   "Attack / Release Mode"};
  // The envelope rows belong between the attack mode row and its reset row, so they are added
  // before the later captions.
  rows.insert(rows.end(), kEnvelopeCaptions.begin(), kEnvelopeCaptions.end());
  for (const char* later :
       {"Reset Attack & Release!", "Start Note = E1", "String 1 Start = E1", "String 2 Start = A1",
        "String 3 Start = D2", "String 4 Start = G2", "String 5 Start = B2", "String 6 Start = E3",
        "Reset All Strings!", "Font Collor", "Guitar Skin", "Reset Collors!", "Reset All Groups!",
        "Guitar = Steel-string", "Record What You Play", "Back", "Exit"}) {
    rows.push_back(later);
  }
  EXPECT_TRUE(inOrder(buttonCaptions(), rows));

  // The field is set directly rather than through "Off", which would also change the envelope
  // values.
  script().useAttackMode = "no";
  pass();
  // A copy from the new pass; the rows expected above were matched against the one before it.
  std::vector<std::string> captions = buttonCaptions();
  for (const std::string& envelope : kEnvelopeCaptions) {
    EXPECT_EQ(std::count(captions.begin(), captions.end(), envelope), 0) << envelope;
  }
  // With the envelope rows gone, the mode row and the reset row must both remain, in that order.
  EXPECT_TRUE(inOrder(captions, {"Attack / Release Mode", "Reset Attack & Release!"}));
}

// One click on one envelope row. The row number does three jobs: it picks the preference key, the
// script field and the occurrence of the icon.
struct EnvelopeCase {
  int row;  // 0 start attack, 1 attack step, 2 release step
  int icon;
  float before;
  float after;
  const char* message;
};

TEST_F(OptionsMenu, EnvelopeStepsBoundsAndMessages) {
  // Large arrows move by 0.1 and small ones by 0.01. The start volume is held within 0 and 1, the
  // two steps within 0.01 and 0.99: 0.95 + 0.1 gives 0.99, and 0.1 - 0.1 gives 0.01. Messages for
  // a step up end in " %", those for a step down do not.
  const EnvelopeCase cases[] = {
      {0, kIconLargeDown, 0.9f, 0.79999995f, "Start\n79"},
      {0, kIconSmallDown, 0.9f, 0.89f, "Start\n89"},
      {0, kIconSmallUp, 0.9f, 0.91f, "Start\n91 %"},
      {0, kIconLargeUp, 1.0f, 1.0f, "Start\n100 %"},
      {0, kIconLargeDown, 0.05f, 0.0f, "Start\n0"},
      {0, kIconSmallDown, 0.0f, 0.0f, "Start\n0"},
      {1, kIconLargeDown, 0.1f, 0.01f, "Step\n1"},
      {1, kIconLargeUp, 0.1f, 0.2f, "Step\n20 %"},
      {1, kIconLargeUp, 0.95f, 0.99f, "Step\n99 %"},
      {2, kIconSmallUp, 0.02f, 0.03f, "Step\n3 %"},
      {2, kIconSmallUp, 0.99f, 0.99f, "Step\n99 %"},
      {2, kIconSmallDown, 0.01f, 0.01f, "Step\n1"},
  };
  const char* keys[] = {"startAttackVolume", "volumeAttackStep", "volumeReleaseStep"};
  for (const EnvelopeCase& c : cases) {
    SCOPED_TRACE(std::string(keys[c.row]) + " icon " + std::to_string(c.icon) + " from " +
                 std::to_string(c.before));
    // Pointers in the same order as the keys, so that the case can set its starting value and
    // later read the result through the same row number.
    float* fields[] = {&script().startAttackVolume, &script().volumeAttackStep,
                       &script().volumeReleaseStep};
    *fields[c.row] = c.before;
    clickIcon(c.icon, c.row);
    // Compared with float tolerance, since the expected decimals are not all the exact result of
    // the 32-bit arithmetic.
    EXPECT_FLOAT_EQ(*fields[c.row], c.after);
    EXPECT_EQ(script().mainMessage, c.message);
    // Exact on purpose: the stored value must be the very float in the field. It also holds for
    // clicks at a bound, so a click that changes nothing, such as 1.0 up, still writes the
    // preference.
    EXPECT_EQ(storedFloat(keys[c.row]), *fields[c.row]);
  }
  // The exact 32-bit result, shown truncated.
  script().startAttackVolume = 0.9f;
  // 0.9f - 0.1f falls just short of 0.8, so the percentage is cut to 79 rather than rounded to 80.
  clickIcon(kIconLargeDown, 0);
  EXPECT_EQ(script().startAttackVolume, 0.79999995f);
  EXPECT_TRUE(hasCaption("Start Attack = 79 %"));
}

TEST_F(OptionsMenu, AttackModeOffUsesQuickValuesAndOnRestoresNothingOnAFreshStore) {
  // Occurrence 1, because the two-hands row above has an "Off" of its own.
  click("Off", 1);
  EXPECT_EQ(script().useAttackMode, "no");
  EXPECT_EQ(storedString("useAttackMode"), "no");
  EXPECT_EQ(script().mainMessage, "Mode\nOff");
  EXPECT_FLOAT_EQ(script().startAttackVolume, 0.99f);
  EXPECT_FLOAT_EQ(script().volumeAttackStep, 0.01f);
  EXPECT_FLOAT_EQ(script().volumeReleaseStep, 0.01f);
  // The quick values live in the script alone. Were they stored, switching the mode back on could
  // not bring back the player's own envelope.
  EXPECT_FALSE(rig.prefs.has("startAttackVolume"));
  EXPECT_FALSE(hasCaption("Start Attack = 99 %"));

  click("On", 1);
  EXPECT_EQ(storedString("useAttackMode"), "yes");
  EXPECT_EQ(script().mainMessage, "Mode\nOn");
  // "On" reads the envelope back from the store. Nothing is stored here, so the quick values stay,
  // and the row returns showing 99 %.
  EXPECT_FLOAT_EQ(script().startAttackVolume, 0.99f);
  EXPECT_FLOAT_EQ(script().volumeReleaseStep, 0.01f);
  EXPECT_TRUE(hasCaption("Start Attack = 99 %"));
}

// Uses no fixture because the preferences must be filled before startUp() reads them.
TEST(OptionsMenuStored, AttackModeOnRestoresStoredValuesAndKeepsBadOnes) {
  TestRig rig;
  rig.prefs.values = {{"startAttackVolume", 0.7f}, {"volumeAttackStep", 0.2f}};
  rig.startUp();
  StartScript& s = *rig.script;
  // Both clicks are meant for the attack mode row, hence the fixed occurrence 1.
  auto clickInWindow = [&](const std::string& caption) {
    rig.gui.clickCaption(caption, 1);
    rig.gui.beginPass();
    s.GlobalMenuWindow(1);
    ASSERT_FALSE(rig.gui.clickMissed());
  };
  // "Off" first replaces the live envelope with the quick values, so 0.7 and 0.2 below can have
  // come from the store alone.
  clickInWindow("Off");
  rig.prefs.values["volumeReleaseStep"] = 5.0f;  // written by something else since start-up
  clickInWindow("On");
  EXPECT_FLOAT_EQ(s.startAttackVolume, 0.7f);
  EXPECT_FLOAT_EQ(s.volumeAttackStep, 0.2f);
  // 5.0 is outside the range of a step, so it is passed over and the quick value 0.01 stays. The
  // two good values are still restored: one bad entry does not spoil the others.
  EXPECT_FLOAT_EQ(s.volumeReleaseStep, 0.01f);
}

TEST_F(OptionsMenu, ResetAttackAndReleaseStoresTheResetValues) {
  // Starting from "Off" shows that the reset also turns the mode back on, besides replacing the
  // quick values.
  click("Off", 1);
  click("Reset Attack & Release!");
  EXPECT_EQ(script().mainMessage, "Reset");
  EXPECT_EQ(script().useAttackMode, "yes");
  EXPECT_EQ(storedString("useAttackMode"), "yes");
  EXPECT_EQ(storedFloat("startAttackVolume"), 0.9f);
  EXPECT_EQ(storedFloat("volumeAttackStep"), 0.1f);
  // The reset release step is 0.05, not the 0.02 that a fresh start-up uses.
  EXPECT_EQ(storedFloat("volumeReleaseStep"), 0.05f);
  EXPECT_EQ(script().volumeReleaseStep, 0.05f);
}

TEST_F(OptionsMenu, StartNoteGoesFromMinusFourToTwentyOneThenRefuses) {
  // A copy taken before any click: moving the start note must leave the strip's notes alone, which
  // the last line of the test checks.
  std::vector<int> specialBefore = script().specialId;
  // The start note begins at 12. It can rise to 21 because string 6 lies 28 above it, and 21 + 28
  // = 49 is the highest open note allowed.
  for (int expected = 13; expected <= 21; ++expected) {
    clickIcon(kIconNoteUp, 0);
    ASSERT_EQ(script().firstNoteId, expected);
  }
  EXPECT_EQ(script().mainMessage, "Note\nC#2");  // 21 + 4 = 25
  EXPECT_EQ(storedInt("firstNoteId"), 21);
  // A refused click shows "No!" and leaves the value as it was.
  clickIcon(kIconNoteUp, 0);
  EXPECT_EQ(script().mainMessage, "No!");
  EXPECT_EQ(script().firstNoteId, 21);

  // The lower end comes from string 1, which lies 4 above the start note: -4 + 4 = 0, the first
  // note.
  for (int expected = 20; expected >= -4; --expected) {
    clickIcon(kIconNoteDown, 0);
    ASSERT_EQ(script().firstNoteId, expected);
  }
  EXPECT_EQ(script().mainMessage, "Note\nC0");
  clickIcon(kIconNoteDown, 0);
  EXPECT_EQ(script().mainMessage, "No!");
  EXPECT_EQ(script().firstNoteId, -4);
  EXPECT_EQ(storedInt("firstNoteId"), -4);
  EXPECT_EQ(script().specialId, specialBefore);
}

TEST_F(OptionsMenu, StringRowsKeepOpenNotesWithinTheirRange) {
  // String 6 rises until its open note is 49.
  for (int i = 0; i < 9; ++i) clickIcon(kIconNoteUp, 6);
  // String 6 starts at offset 28, so nine steps give 37, and with the start note 12 the open note
  // is 49.
  EXPECT_EQ(script().startString[6], 37);
  EXPECT_EQ(script().mainMessage, "Note\nC#4");
  EXPECT_EQ(storedInt("startString6"), 37);
  clickIcon(kIconNoteUp, 6);
  EXPECT_EQ(script().mainMessage, "No!");
  EXPECT_EQ(script().startString[6], 37);

  // String 1 falls until its open note is 0.
  for (int i = 0; i < 16; ++i) clickIcon(kIconNoteDown, 1);
  // From offset 4, sixteen steps down give -12, and 12 - 12 = 0. The offset may be negative as
  // long as the open note is not.
  EXPECT_EQ(script().startString[1], -12);
  EXPECT_EQ(script().mainMessage, "Note\nC0");
  clickIcon(kIconNoteDown, 1);
  EXPECT_EQ(script().mainMessage, "No!");
  EXPECT_EQ(storedInt("startString1"), -12);
  // String 2 keeps its offset 9, so a string row moves its own string only.
  EXPECT_EQ(script().startString[2], 9);
}

TEST_F(OptionsMenu, StartNoteCaptionFollowsStringOnesDefaultOffset) {
  clickIcon(kIconNoteDown, 1);
  clickIcon(kIconNoteDown, 1);
  // Offset 4 less two steps; the open note is 12 + 2 = 14, which is D1.
  EXPECT_EQ(script().startString[1], 2);
  EXPECT_EQ(script().mainMessage, "Note\nD1");
  EXPECT_TRUE(hasCaption("String 1 Start = D1"));
  // The start note caption names firstNoteId + 4 with a fixed 4, so 12 + 4 = 16 still reads E1
  // although string 1 was retuned.
  EXPECT_TRUE(hasCaption("Start Note = E1"));
  // String 1 now sits at open note 14, so the start note may go down to -2 only.
  clickIcon(kIconNoteDown, 0);
  // The start note is now 11. Its caption names 11 + 4 = 15, while string 1 names 11 + 2 = 13, so
  // one click moves both captions.
  EXPECT_TRUE(hasCaption("Start Note = D#1"));
  EXPECT_TRUE(hasCaption("String 1 Start = C#1"));
}

TEST_F(OptionsMenu, StartNoteUpStopsWhenItsCaptionNoteWouldPassTheLastNote) {
  // Every string tuned far down, so the strings alone would allow the start note up.
  script().firstNoteId = 68;
  script().startString = {0, -60, -55, -50, -45, -41, -36};
  // 68 + 4 = 72 is the last note in the table. One step up would make the caption note 73,
  // although the highest open string is just 68 - 36 = 32.
  EXPECT_TRUE(hasCaption("Start Note = C6"));
  clickIcon(kIconNoteUp, 0);
  EXPECT_EQ(script().mainMessage, "No!");
  EXPECT_EQ(script().firstNoteId, 68);
  // A refusal writes nothing, so the key is still absent.
  EXPECT_FALSE(rig.prefs.has("firstNoteId"));
}

TEST_F(OptionsMenu, CaptionOfAVoiceOutsideTheTableOrWithABadNameShowsAQuestionMark) {
  // The caption note would be 84, past the end of the table.
  script().firstNoteId = 80;
  EXPECT_TRUE(hasCaption("Start Note = ?"));
  script().firstNoteId = 12;
  fake::FakeSceneObject oddlyNamed("sixteen");
  // Both captions come from the name of the voice at note 16 of string 1: 12 + 4 is the start
  // note's caption and also the open note of string 1. One bad name therefore shows in both rows.
  script().string1[16] = &oddlyNamed;
  EXPECT_TRUE(hasCaption("Start Note = ?"));
  EXPECT_TRUE(hasCaption("String 1 Start = ?"));
}

TEST_F(OptionsMenu, ResetAllStringsRestoresTheDefaultTuningButNotTheStrip) {
  clickIcon(kIconNoteUp, 0);
  clickIcon(kIconNoteDown, 3);
  // Taken after the two tuning clicks and before the reset, so that it is the reset itself that
  // must leave the strip's notes unchanged.
  std::vector<int> specialBefore = script().specialId;
  click("Reset All Strings!");
  EXPECT_EQ(script().mainMessage, "Reset");
  EXPECT_EQ(script().firstNoteId, 12);
  EXPECT_EQ(script().startString, (std::vector<int>{0, 4, 9, 14, 19, 23, 28}));
  EXPECT_EQ(storedInt("firstNoteId"), 12);
  // Strings count from 1 in both the vector and the preference keys; entry 0 of the vector is not
  // stored.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(storedInt("startString" + std::to_string(k)), script().startString[k]);
  }
  EXPECT_EQ(script().specialId, specialBefore);
}

TEST_F(OptionsMenu, TwoHandsOnTakesTheStripNotesFromTheTuningAndOffHidesTheStrip) {
  std::vector<Control> row = rowOf("Two Hands Mode");
  ASSERT_FALSE(row.empty());
  // The marks are the second control from each end of the row; the side without the mark holds an
  // empty image.
  EXPECT_EQ(row[1].image, iconTexture(kIconMark));  // left mark: one hand
  EXPECT_FALSE(row[row.size() - 2].image.valid());

  clickIcon(kIconNoteUp, 0);  // start note 13
  click("On", 0);
  EXPECT_EQ(script().twoHands, "yes");
  EXPECT_EQ(storedString("twoHands"), "yes");
  // Start note 13 plus the offsets 4, 9, 14, 19, 23 and 28. The tuning click alone did not change
  // these notes; switching two hands on does.
  EXPECT_EQ(script().specialId, (std::vector<int>{0, 17, 22, 27, 32, 36, 41}));
  EXPECT_TRUE(script().specialStrings->activeSelf());
  EXPECT_EQ(script().mainMessage, "Two\nHands");
  // The left mark is drawn before the "On" button acts, so it takes one more pass for it to
  // disappear.
  pass();
  row = rowOf("Two Hands Mode");
  EXPECT_FALSE(row[1].image.valid());
  EXPECT_EQ(row[row.size() - 2].image, iconTexture(kIconMark));

  click("Off", 0);
  EXPECT_EQ(script().twoHands, "no");
  EXPECT_EQ(storedString("twoHands"), "no");
  EXPECT_FALSE(script().specialStrings->activeSelf());
  EXPECT_EQ(script().mainMessage, "One\nHand");
}

TEST_F(OptionsMenu, RhythmButtonReloadsTheGroupAndSelectsSlotZero) {
  // The live chord, its notes and the selection are all put out of step with the data, so the
  // checks below fail unless the click reloads the group and selects slot 0.
  script().chordNames[0] = "edited";
  script().chordNoteIds[0] = {1, 1, 1, 1, 1, 1};
  script().selectedChordId = 7;
  clickImage(fake::kRhythmTexture);
  StartScript& s = script();
  EXPECT_EQ(s.mainMode, "rhythm");
  EXPECT_EQ(s.mainMessage, "Rh.\nGuitar");
  EXPECT_EQ(s.chordNames[0], rig.data.allChordNames[0]);
  EXPECT_EQ(s.chordNoteIds[0], rig.data.allChordNotes[0]);
  EXPECT_EQ(s.selectedChordId, 0);
  EXPECT_EQ(s.currentChordStrings,
            std::vector<int>(rig.data.allChordNotes[0].begin(), rig.data.allChordNotes[0].end()));
  // Rhythm play turns two hands on for the session without storing it, so the player's own choice
  // survives in the preferences.
  EXPECT_EQ(s.twoHands, "yes");
  EXPECT_FALSE(rig.prefs.has("twoHands"));
  EXPECT_FALSE(s.firstScreen->activeSelf());
  EXPECT_FALSE(s.secondScreen->activeSelf());
  EXPECT_TRUE(s.chords->activeSelf());
  EXPECT_TRUE(s.specialStrings->activeSelf());
  EXPECT_EQ(rig.ads.last->showCount, 1);  // the ad step
}

// One button that leaves the window, with the mode and message it must produce and whether it runs
// the ad step.
struct LeaveCase {
  std::string caption;  // empty: the Lead image button
  int occurrence;
  const char* mode;
  const char* message;
  bool adStep;
};

TEST_F(OptionsMenu, LeavingTheWindow) {
  const LeaveCase cases[] = {
      {"Back", 0, "ready", "Ready", true},    {"Back", 1, "ready", "Ready", true},
      {"", 0, "ready", "Lead\nGuitar", true}, {"Exit", 0, "exit", "Init?", false},
      {"Exit", 1, "exit", "Init?", false},    {"Reset All Groups!", 0, "resetAll", "Init?", false},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.caption + " " + std::to_string(c.occurrence));
    // Set again for every case, because the click before has already left the options mode.
    script().mainMode = "options";
    // A marker text: finding it again after Exit or "Reset All Groups!" proves that those buttons
    // set no message.
    script().mainMessage = "Init?";
    int countBefore = script().adMobId;
    if (c.caption.empty()) {
      clickImage(fake::kSoloTexture);
    } else {
      click(c.caption, c.occurrence);
    }
    EXPECT_EQ(script().mainMode, c.mode);
    EXPECT_EQ(script().mainMessage, c.message);
    EXPECT_EQ(script().adMobId != countBefore, c.adStep);
    // Exit also records the mode it came from.
    if (std::string(c.mode) == "exit") {
      EXPECT_EQ(script().oldMainMode, "options");
    }
  }
}

TEST_F(OptionsMenu, GuitarModeRowMarksLeadOutsideRhythm) {
  const std::vector<Control>& controls = rig.gui.controls();
  auto solo = std::find_if(controls.begin(), controls.end(),
                           [](const Control& c) { return c.image == fake::kSoloTexture; });
  ASSERT_NE(solo, controls.end());
  EXPECT_EQ(solo->rect, (Rect{0, 0, 144, 120}));
  EXPECT_FALSE(solo->style.has_value());  // the default button look
  // The offsets follow the order of the row: the left mark is two controls before the Lead image
  // and the right mark four after it. Adding a control to the row shifts both.
  EXPECT_EQ((solo - 2)->image, iconTexture(kIconMark));
  EXPECT_EQ((solo + 4)->kind, ControlKind::LayoutButton);  // empty right mark
  EXPECT_EQ((solo + 4)->caption, "");
}

// Each mark of the guitar mode row reads the mode when it is drawn, so in the pass of a click
// on Rhythm the right mark, drawn after the click, already applies.
TEST_F(OptionsMenu, GuitarModeMarksFollowTheModeAsTheyAreDrawn) {
  struct Case {
    const char* name;
    std::string mode;
    bool clickRhythm;
    bool leftMark, rightMark;
  };
  // In the third case the left mark is drawn while the mode is still "options", then the click
  // changes it to "rhythm" and the right mark follows, so that one pass shows both.
  for (const Case& c : {Case{"options", "options", false, true, false},
                        Case{"rhythm", "rhythm", false, false, true},
                        Case{"the pass of the Rhythm click", "options", true, true, true}}) {
    SCOPED_TRACE(c.name);
    script().mainMode = c.mode;
    if (c.clickRhythm) {
      clickImage(fake::kRhythmTexture);
    } else {
      pass();
    }
    const std::vector<Control>& controls = rig.gui.controls();
    auto solo = std::find_if(controls.begin(), controls.end(),
                             [](const Control& k) { return k.image == fake::kSoloTexture; });
    ASSERT_NE(solo, controls.end());
    EXPECT_EQ((solo - 2)->image == iconTexture(kIconMark), c.leftMark);
    EXPECT_EQ((solo + 4)->image == iconTexture(kIconMark), c.rightMark);
  }
}

TEST_F(OptionsMenu, TextButtonsUseTheButtonStyleAndEverythingElseTheMenuStyle) {
  // Gives the script's styles distinguishable values, so that styleName() can tell which one a
  // control was drawn with.
  fake::markStyles(script());
  pass();
  // Labels are also drawn as layout buttons, so the kind of control cannot separate them from real
  // text buttons; the caption has to.
  const std::set<std::string> textButtons = {"Back",
                                             "Exit",
                                             "Off",
                                             "On",
                                             "Reset Attack & Release!",
                                             "Reset All Strings!",
                                             "Reset Collors!",
                                             "Reset All Groups!",
                                             "Record What You Play",
                                             "Hide",
                                             "Show"};
  for (const Control& c : rig.gui.controls()) {
    if (c.kind != ControlKind::LayoutButton && c.kind != ControlKind::LayoutImageButton) continue;
    // The two guitar images use the default look and carry no style, so the check below would fail
    // on them.
    if (c.image == fake::kSoloTexture || c.image == fake::kRhythmTexture) continue;
    ASSERT_TRUE(c.style.has_value()) << c.caption;
    bool text = c.kind == ControlKind::LayoutButton && textButtons.count(c.caption) > 0;
    EXPECT_EQ(fake::styleName(script(), *c.style), text ? "emptyButton" : "menuStyle")
        << c.caption << " image " << c.image.id;
  }
}

// Drives whole frames from the "ready" screen instead of calling the window function, which shows
// that the mode really opens the window and that clicks reach its rows.
TEST(OptionsMenuOnScreen, TheOptionsScreenShowsTheWindowAndItsRowsAct) {
  TestRig rig;
  rig.startUp();
  rig.script->mainMode = "ready";
  fake::clickTarget(rig, {.kind = ControlKind::ImageButton, .image = iconTexture(kIconOptions)});
  ASSERT_EQ(rig.script->mainMode, "options");
  fake::clickTarget(rig, {.kind = ControlKind::LayoutButton, .caption = "On"});
  EXPECT_EQ(rig.script->twoHands, "yes");
  EXPECT_EQ(rig.script->mainMessage, "Two\nHands");
  const Control* row = rig.gui.find("Two Hands Mode");
  ASSERT_NE(row, nullptr);
  // The row must lie deeper than the window itself, which shows that it was drawn inside it.
  EXPECT_GT(row->depth, rig.gui.all(ControlKind::Window)[0]->depth);
}

}  // namespace
}  // namespace plectrum
