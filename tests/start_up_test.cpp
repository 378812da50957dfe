// Start-up on a fresh store and on stored settings, the merge of stored chords, the guards for
// bad stored values, and the factory reset.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "library/stored_settings.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::TestRig;

// The preprocessor splits macro arguments at commas that only braces enclose, so a braced row
// cannot stand inside EXPECT_EQ. The parentheses of a call keep it together.
ChordRow row(int a, int b, int c, int d, int e, int f) {
  return {a, b, c, d, e, f};
}

TEST(StartUp, FreshStoreEndsInDemoWithDefaults) {
  TestRig rig;
  rig.startUp();
  const StartScript& s = *rig.script;
  EXPECT_EQ(s.mainMode, "demo");
  EXPECT_EQ(s.mainMessage, "Ready");
  EXPECT_EQ(s.firstNoteId, 12);
  EXPECT_EQ(s.startString, (std::vector<int>{0, 4, 9, 14, 19, 23, 28}));
  EXPECT_EQ(s.guitarNoteCorrection, (std::vector<int>{0, 4, 9, 14, 19, 23, 28}));
  // firstNoteId plus each offset: 12 + 4 = 16 up to 12 + 28 = 40. Index 0 is filler here and in
  // startString, so string k is at index k.
  EXPECT_EQ(s.specialId, (std::vector<int>{0, 16, 21, 26, 31, 35, 40}));
  // The highest open note whose 23rd fret is still within the notes 0 to 72: 49 + 23 = 72.
  EXPECT_EQ(s.maxFirstNoteId, 49);
  EXPECT_FLOAT_EQ(s.startAttackVolume, 0.9f);
  EXPECT_FLOAT_EQ(s.volumeAttackStep, 0.1f);
  EXPECT_FLOAT_EQ(s.volumeReleaseStep, 0.02f);  // start-up's default, not the constructor's 0.05
  EXPECT_EQ(s.useAttackMode, "yes");
  EXPECT_EQ(s.twoHands, "no");
  EXPECT_EQ(s.backgroundId, 0);
  EXPECT_EQ(s.fontCollorId, 0);
  EXPECT_EQ(s.guitarSkinId, 1);
  EXPECT_EQ(s.groupId, 0);
  EXPECT_EQ(s.groupName, rig.data.allGroupNames[0]);
  EXPECT_EQ(s.chordNames.size(), 25u);
  EXPECT_EQ(s.chordNoteIds[0], rig.data.allChordNotes[0]);
  EXPECT_EQ(s.currentChordStrings, (std::vector<int>(6, 0)));
  EXPECT_EQ(s.fingerKeys, (std::vector<int>(10, -1)));
  EXPECT_EQ(s.stringKeys, (std::vector<int>(10, 0)));
  EXPECT_EQ(s.startIds.size(), 73u);
  EXPECT_EQ(s.stopIds.size(), 73u);
  EXPECT_EQ(s.collorIds.size(), 25u);
  EXPECT_EQ(s.collorIds[24], "19");
  EXPECT_EQ(s.allNote.size(), 73u);
  EXPECT_EQ(s.allNote[0], "C0");
  EXPECT_EQ(s.allNote[1], "C#0");
  EXPECT_EQ(s.allNote[11], "B0");
  // The index is octave * 12 + semitone, here 1 * 12 + 4 = 16. Six octaves from C0 and the closing
  // C6 make the 73 entries.
  EXPECT_EQ(s.allNote[16], "E1");
  EXPECT_EQ(s.allNote[71], "B5");
  EXPECT_EQ(s.allNote[72], "C6");
}

TEST(StartUp, AppliesTheLookAndHidesWhatStartsHidden) {
  TestRig rig;
  // Neither stored value is the default, 0 for the backdrop and 1 for the skin, so a start that
  // ignored the store would fail.
  rig.prefs.setInt("backgroundId", 2);
  rig.prefs.setInt("guitarSkinId", 0);
  rig.startUp();
  EXPECT_EQ(rig.object("screenObject").mainTexture, fake::backgroundTexture(2));
  for (const char* part : {"body", "nut", "head", "side", "headBack", "fretboard"}) {
    EXPECT_EQ(rig.object(part).mainTexture, fake::skinTexture(0)) << part;
  }
  EXPECT_FALSE(rig.script->chords->activeSelf());
  EXPECT_FALSE(rig.script->specialStrings->activeSelf());
  EXPECT_FALSE(rig.script->secondScreen->activeSelf());
  // No showHideButtons is stored in this test, and the absent key leaves the zoom button visible.
  // The next test covers stored words.
  EXPECT_TRUE(rig.script->smallerGuitar->activeSelf());
  EXPECT_TRUE(rig.app.runInBackground);
  ASSERT_EQ(rig.app.resolutionCalls.size(), 1u);
  EXPECT_TRUE(rig.app.resolutionCalls[0].fullScreen);
  EXPECT_EQ(rig.app.resolutionCalls[0].refreshRate, 60);
}

TEST(StartUp, ZoomButtonsShowOnlyForExactlyYes) {
  // The comparison is exact, so a capital, a trailing space or an empty string hides the buttons
  // just as "no" does.
  for (const char* stored : {"Yes", "", "no", "yes "}) {
    TestRig rig;
    rig.prefs.setString("showHideButtons", stored);
    rig.startUp();
    EXPECT_FALSE(rig.script->smallerGuitar->activeSelf()) << '"' << stored << '"';
    EXPECT_FALSE(rig.script->biggerGuitar->activeSelf()) << '"' << stored << '"';
  }
}

TEST(StartUp, StylesAreBoldCentredWithTruncatedFontSize) {
  struct Case {
    int height;
    int fontSize;
  };
  // The sizes fit 4% of the height with the fraction dropped: 19.2, 28.8 and 43.2 become 19, 28
  // and 43. The middle case matters, since rounding would give 29.
  for (Case c : {Case{480, 19}, Case{720, 28}, Case{1080, 43}}) {
    TestRig rig(c.height * 16 / 9, c.height);
    rig.startUp();
    const StartScript& s = *rig.script;
    for (const GuiStyle* style : {&s.menuStyle, &s.emptyButton, &s.specialButton, &s.inputStyle}) {
      EXPECT_EQ(style->fontSize, c.fontSize) << c.height;
      EXPECT_EQ(style->font, fake::kMainFont);
      EXPECT_EQ(style->alignment, TextAnchor::MiddleCenter);
      EXPECT_EQ(style->fontStyle, FontStyle::Bold);
    }
    EXPECT_TRUE(s.emptyButton.wordWrap);
    EXPECT_FALSE(s.menuStyle.wordWrap || s.specialButton.wordWrap || s.inputStyle.wordWrap);
  }
}

TEST(StartUp, StoredEditsOverrideTheLibraryBeforeTheGroupIsCopied) {
  TestRig rig;
  // Group g owns the 25 chords from g * 25 on, so chords 26, 27 and 28 of the library are slots 1,
  // 2 and 3 of group 1.
  rig.prefs.setInt("groupId", 1);
  rig.prefs.setString("groupName1", "");  // a stored group name wins even when empty
  rig.prefs.setString("chordNames26", "Mine");
  rig.prefs.setString("chordNotes26", "3|2");     // fewer than six pieces: leading cells only
  rig.prefs.setString("chordNames27", "NoData");  // counts as absent
  rig.prefs.setString("chordNotes28", "NoData");
  rig.startUp();
  const StartScript& s = *rig.script;
  // A separate library to compare with, because start-up writes the stored edits into rig.data
  // itself, as the last check shows.
  DataScript builtIn;
  builtIn.DefaultData();
  EXPECT_EQ(s.groupName, "");
  EXPECT_EQ(s.chordNames[1], "Mine");
  ChordRow expected = builtIn.allChordNotes[26];
  expected[0] = 3;
  expected[1] = 2;
  EXPECT_EQ(s.chordNoteIds[1], expected);
  EXPECT_EQ(s.chordNames[2], builtIn.allChordNames[27]);
  EXPECT_EQ(s.chordNoteIds[3], builtIn.allChordNotes[28]);
  EXPECT_EQ(rig.data.allChordNames[26], "Mine");
}

TEST(StartUp, ReadsTheStoredTuningAndEnvelope) {
  TestRig rig;
  rig.prefs.setInt("firstNoteId", 10);
  rig.prefs.setInt("startString1", 2);
  rig.prefs.setFloat("startAttackVolume", 0.5f);
  rig.prefs.setFloat("volumeReleaseStep", 0.05f);
  rig.prefs.setString("twoHands", "yes");
  // Each cell gets its own index. By default cell 24 holds "19", so finding "24" there shows that
  // the stored list was used.
  rig.prefs.setString("collorPrefs",
                      "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24");
  rig.startUp();
  const StartScript& s = *rig.script;
  EXPECT_EQ(s.startString, (std::vector<int>{0, 2, 9, 14, 19, 23, 28}));
  // String 1 is 10 + 2 = 12. The other strings keep their default offsets on the lower start note,
  // so string 2 is 10 + 9 = 19.
  EXPECT_EQ(s.specialId, (std::vector<int>{0, 12, 19, 24, 29, 33, 38}));
  EXPECT_FLOAT_EQ(s.startAttackVolume, 0.5f);
  EXPECT_FLOAT_EQ(s.volumeReleaseStep, 0.05f);
  EXPECT_EQ(s.twoHands, "yes");
  EXPECT_EQ(s.collorIds[24], "24");
}

// Values another program or a damaged file may have left: each falls back to its own default
// and the rest of the store is kept.
TEST(StartUp, BadStoredValuesFallBackToTheirDefaults) {
  using Setup = std::function<void(fake::FakePreferenceStore&)>;
  using Check = std::function<void(const StartScript&)>;
  struct Case {
    const char* what;
    Setup store;
    Check check;
  };
  // The checks capture builtIn and defaultOffsets by reference, so both must live until the loop
  // at the end of this test has run them.
  DataScript builtIn;
  builtIn.DefaultData();
  const std::vector<int> defaultOffsets{0, 4, 9, 14, 19, 23, 28};
  const std::vector<Case> cases = {
      {"chordNotes with words", [](auto& p) { p.setString("chordNotes0", "x|1|two|3|-1|y"); },
       [&](const StartScript& s) {
         // Each piece is judged alone: 1, 3 and -1 go to cells 1, 3 and 4, and the words leave the
         // built-in fret in cells 0, 2 and 5.
         EXPECT_EQ(s.chordNoteIds[0],
                   row(builtIn.allChordNotes[0][0], 1, builtIn.allChordNotes[0][2], 3, -1,
                       builtIn.allChordNotes[0][5]));
       }},
      {"chordNotes with more than six pieces",
       [](auto& p) { p.setString("chordNotes0", "1|1|1|1|1|1|1|1|1"); },
       [](const StartScript& s) { EXPECT_EQ(s.chordNoteIds[0], row(1, 1, 1, 1, 1, 1)); }},
      {"chordNotes with frets out of range",
       [](auto& p) { p.setString("chordNotes0", "-2|24|99999999999|0|+1|23"); },
       [&](const StartScript& s) {
         // Frets run from -1 to 23, so -2 and 24 are refused, 99999999999 does not fit an int, and
         // "+1" is refused for its sign. The two pieces that get through are 0 and 23.
         ChordRow expected = builtIn.allChordNotes[0];
         expected[3] = 0;
         expected[5] = 23;
         EXPECT_EQ(s.chordNoteIds[0], expected);
       }},
      {"chordNotes empty", [](auto& p) { p.setString("chordNotes0", ""); },
       [&](const StartScript& s) { EXPECT_EQ(s.chordNoteIds[0], builtIn.allChordNotes[0]); }},
      {"groupId too high", [](auto& p) { p.setInt("groupId", 100); },
       [](const StartScript& s) { EXPECT_EQ(s.groupId, 0); }},
      {"groupId negative", [](auto& p) { p.setInt("groupId", -1); },
       [](const StartScript& s) { EXPECT_EQ(s.groupId, 0); }},
      {"groupId stored as a string", [](auto& p) { p.setString("groupId", "7"); },
       [](const StartScript& s) { EXPECT_EQ(s.groupId, 0); }},
      {"backgroundId past the backdrops", [](auto& p) { p.setInt("backgroundId", 3); },
       [](const StartScript& s) { EXPECT_EQ(s.backgroundId, 0); }},
      {"guitarSkinId negative", [](auto& p) { p.setInt("guitarSkinId", -5); },
       [](const StartScript& s) { EXPECT_EQ(s.guitarSkinId, 1); }},
      {"fontCollorId past the table", [](auto& p) { p.setInt("fontCollorId", 8); },
       [](const StartScript& s) { EXPECT_EQ(s.fontCollorId, 0); }},
      {"one string above the highest open note", [](auto& p) { p.setInt("startString6", 38); },
       [&](const StartScript& s) {
         // 12 + 38 = 50 is one above the highest open note, 49, so string 6 falls back to its
         // offset 28.
         EXPECT_EQ(s.startString, defaultOffsets);
         EXPECT_EQ(s.firstNoteId, 12);
       }},
      {"one string below note 0, the others kept",
       [](auto& p) {
         p.setInt("startString2", -13);
         p.setInt("startString3", 15);
       },
       [](const StartScript& s) {
         // 12 - 13 = -1 is no note, so string 2 falls back to 9. String 3 keeps its stored 15,
         // which gives the open note 27: one bad offset does not cost the others.
         EXPECT_EQ(s.startString, (std::vector<int>{0, 4, 9, 15, 19, 23, 28}));
       }},
      {"start note too low for string 1's label",
       [](auto& p) {
         // -5 + 10 = 5 is a valid note number, so it is the start note itself that is refused. The
         // stored offsets go with it, although 12 + 10 = 22 would be in range.
         p.setInt("firstNoteId", -5);
         for (int k = 1; k <= 6; ++k) p.setInt("startString" + std::to_string(k), 10);
       },
       [&](const StartScript& s) {
         EXPECT_EQ(s.firstNoteId, 12);
         EXPECT_EQ(s.startString, defaultOffsets);
       }},
      {"start note that no string offset can hold", [](auto& p) { p.setInt("firstNoteId", 60); },
       [&](const StartScript& s) {
         EXPECT_EQ(s.firstNoteId, 12);
         EXPECT_EQ(s.startString, defaultOffsets);
         // The open notes have to be worked out from the values after the fallback. The stored 60
         // is above 49 even before an offset is added.
         EXPECT_EQ(s.specialId, (std::vector<int>{0, 16, 21, 26, 31, 35, 40}));
       }},
      {"start note far out of int range of notes",
       [](auto& p) {
         // The sum of the two is beyond the range of int, and signed overflow is undefined
         // behaviour, so a range check must not add them as plain ints first.
         p.setInt("firstNoteId", 2147483647);
         p.setInt("startString1", 2147483647);
       },
       [&](const StartScript& s) { EXPECT_EQ(s.firstNoteId, 12); }},
      {"collorPrefs with too few pieces", [](auto& p) { p.setString("collorPrefs", "1|2|3"); },
       [](const StartScript& s) {
         EXPECT_EQ(s.collorIds.size(), 25u);
         // The stored third piece was "3". Getting the default "2" shows that a short list is
         // refused as a whole instead of being used as far as it goes.
         EXPECT_EQ(s.collorIds[2], "2");
       }},
      {"collorPrefs with indices outside the palette",
       [](auto& p) {
         p.setString("collorPrefs", "25|-1|x|3|3|3|3|3|3|3|3|3|3|3|3|3|3|3|3|3|3|3|3|3|3");
       },
       [](const StartScript& s) {
         // Valid indices are 0 to 24. Unlike a short list, a list of full length is judged piece
         // by piece: 25, -1 and x each give way to the default of their own cell.
         EXPECT_EQ(s.collorIds[0], "1");
         EXPECT_EQ(s.collorIds[1], "1");
         EXPECT_EQ(s.collorIds[2], "2");
         EXPECT_EQ(s.collorIds[3], "3");
       }},
      {"envelope values out of range",
       [](auto& p) {
         p.setFloat("startAttackVolume", 1.5f);
         // Zero is refused as well as a negative step, since adding 0 would never move the volume.
         p.setFloat("volumeAttackStep", 0.0f);
         p.setFloat("volumeReleaseStep", -1.0f);
       },
       [](const StartScript& s) {
         EXPECT_FLOAT_EQ(s.startAttackVolume, 0.9f);
         EXPECT_FLOAT_EQ(s.volumeAttackStep, 0.1f);
         EXPECT_FLOAT_EQ(s.volumeReleaseStep, 0.02f);
       }},
      {"envelope and scale not numbers",
       [](auto& p) {
         // NaN compares false with each bound, so a check written as value < low || value > high
         // would let it through.
         p.setFloat("volumeReleaseStep", std::nanf(""));
         p.setFloat("guitarScale", std::numeric_limits<float>::infinity());
       },
       [](const StartScript& s) {
         EXPECT_FLOAT_EQ(s.volumeReleaseStep, 0.02f);
         EXPECT_TRUE(std::isfinite(s.guitarScale));
       }},
      {"yes/no settings with other words",
       [](auto& p) {
         // The two defaults are opposite, so a bad word must lead to the key's own default and not
         // to a common "no".
         p.setString("twoHands", "maybe");
         p.setString("useAttackMode", "");
       },
       [](const StartScript& s) {
         EXPECT_EQ(s.twoHands, "no");
         EXPECT_EQ(s.useAttackMode, "yes");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.prefs.setString("chordNames1", "Kept");  // an unrelated good value survives every case
    c.store(rig.prefs);
    rig.startUp();
    c.check(*rig.script);
    EXPECT_EQ(rig.script->mainMode, "demo");
    // Slot 1 is library chord 1 only in group 0; in another group it would be a different chord.
    if (rig.script->groupId == 0) {
      EXPECT_EQ(rig.script->chordNames[1], "Kept");
    }
  }
}

TEST(FactoryReset, RestoresTheLibraryAndEmptiesTheStoreButKeepsTheSession) {
  TestRig rig;
  rig.prefs.setInt("groupId", 2);
  rig.prefs.setInt("firstNoteId", 10);
  rig.prefs.setString("chordNames0", "Edited");
  rig.startUp();
  // This change is not in the store, so clearing the store alone would leave it. The reset has to
  // rebuild the library in memory too.
  rig.script->dataScript->allChordNames[1] = "Changed in memory";
  int adCounterBefore = rig.script->adMobId;

  rig.script->DefaultData();

  const StartScript& s = *rig.script;
  DataScript builtIn;
  builtIn.DefaultData();
  EXPECT_EQ(s.groupId, 0);
  EXPECT_EQ(s.groupName, builtIn.allGroupNames[0]);
  EXPECT_EQ(s.chordNames[0], builtIn.allChordNames[0]);
  EXPECT_EQ(rig.data.allChordNames[1], builtIn.allChordNames[1]);
  EXPECT_EQ(s.firstNoteId, 10);  // the tuning stays until the next start
  EXPECT_EQ(s.selectedChordId, 0);
  EXPECT_EQ(s.showMessageId, 50);
  EXPECT_EQ(s.mainMode, "options");
  EXPECT_EQ(rig.prefs.deleteAllCount, 1);
  EXPECT_FALSE(rig.prefs.has("chordNames0"));
  // Memory still holds 10 while the store holds nothing, which is why the next start comes up with
  // the default 12.
  EXPECT_FALSE(rig.prefs.has("firstNoteId"));
  // Only a change is checked. Without the cool-down that the screen tests set, an ad step need not
  // add exactly one.
  EXPECT_NE(s.adMobId, adCounterBefore);  // the reset counts as one screen change
}

}  // namespace
}  // namespace plectrum
