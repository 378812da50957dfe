// The right hand on the in-memory platform: the rhythm screen's pattern (started on the chosen
// chord, following a chord button from its next step, ended off its screen), a chosen chord
// heard once, the pattern, tempo and switch rows with their stored keys, the settings read at
// start-up and given for one run, and the tuning presets.
#include "input/right_hand.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "core/settings_table.h"
#include "support/screen_driver.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::ControlKind;
using fake::TestRig;

class FakeStrummer : public Strummer {
 public:
  struct Strum {
    StrumChord chord;
    StrumStep stroke;
    StrokeTouch touch;
  };
  struct Start {
    std::string pattern;
    int tempo;
    bool clickOn;
    StrumChord chord;
  };
  void strum(const StrumChord& chord, StrumStep stroke, StrokeTouch touch) override {
    strums.push_back({chord, stroke, touch});
  }
  void startPattern(const StrumPattern& pattern, int tempo, bool clickOn,
                    const StrumChord& chord) override {
    starts.push_back({strumPatternText(pattern), tempo, clickOn, chord});
  }
  void changeChord(const StrumChord& chord) override { changes.push_back(chord); }
  void stopPattern() override { ++stops; }

  std::vector<Strum> strums;
  std::vector<Start> starts;
  std::vector<StrumChord> changes;
  int stops = 0;
};

// Standard tuning, per string 1..6: A (x02220) and Am (x02210), the group's first two chords.
constexpr StrumChord kA{-1, -1, 21, 28, 33, 37, 40};
constexpr StrumChord kAm{-1, -1, 21, 28, 33, 36, 40};

fake::Target button(const std::string& caption) {
  return {ControlKind::Button, caption};
}
fake::Target row(const std::string& caption) {
  return {ControlKind::LayoutButton, caption};
}

class RightHand : public ::testing::Test {
 protected:
  void start() {
    rig.script->platform.strummer = &strummer;
    rig.startAndPlay();
  }
  void toRhythm() {
    if (s.mainMode != "options") {
      ASSERT_TRUE(
          fake::clickTarget(rig, {ControlKind::ImageButton, "", fake::iconTexture(kIconOptions)}));
    }
    ASSERT_TRUE(fake::clickTarget(rig, {ControlKind::LayoutImageButton, "", fake::kRhythmTexture}));
    ASSERT_EQ(s.mainMode, "rhythm");
  }
  void toOptions() {
    s.mainMode = "options";
    rig.pass();
  }
  bool shows(const std::string& caption) {
    rig.pass();
    return rig.gui.find(caption) != nullptr;
  }
  std::string stored(const char* key) { return std::get<std::string>(rig.prefs.values.at(key)); }
  // Clicks a control of the options row whose caption begins with `caption`: the n-th of the
  // row's icons, or its button with the text `text`.
  void clickInRow(const std::string& caption, int n, const std::string& text = "") {
    rig.pass();
    const std::vector<fake::Control>& all = rig.gui.controls();
    size_t rowStart = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].kind == ControlKind::BeginHorizontal) rowStart = i;
      if (all[i].kind == ControlKind::LayoutButton && all[i].caption.starts_with(caption)) break;
    }
    ASSERT_LT(rowStart, all.size()) << caption;
    auto wanted = [&](const fake::Control& c, const fake::Control& target) {
      return c.kind == target.kind && c.caption == target.caption && c.image == target.image;
    };
    const fake::Control* target = nullptr;
    int icons = 0;
    for (size_t i = rowStart; i < all.size() && all[i].kind != ControlKind::EndHorizontal; ++i) {
      bool icon = all[i].kind == ControlKind::LayoutImageButton;
      if ((icon && text.empty() && icons++ == n) ||
          (!text.empty() && all[i].kind == ControlKind::LayoutButton && all[i].caption == text)) {
        target = &all[i];
        break;
      }
    }
    ASSERT_NE(target, nullptr) << caption;
    int occurrence = 0;
    for (const fake::Control* c = all.data(); c != target; ++c) occurrence += wanted(*c, *target);
    ASSERT_TRUE(fake::clickTarget(rig, {target->kind, target->caption, target->image, occurrence}));
  }

  TestRig rig;
  FakeStrummer strummer;
  StartScript& s = *rig.script;
};

TEST_F(RightHand, ThePatternPlaysTheChosenChordFollowsTheButtonsAndEndsOffItsScreen) {
  start();
  toRhythm();
  ASSERT_TRUE(fake::clickTarget(rig, button("Strum")));
  ASSERT_EQ(strummer.starts.size(), 1u);
  EXPECT_EQ(strummer.starts[0].pattern, "D-DU-UDU");
  EXPECT_EQ(strummer.starts[0].tempo, 90);
  EXPECT_TRUE(strummer.starts[0].clickOn);
  EXPECT_EQ(strummer.starts[0].chord, kA);
  EXPECT_TRUE(shows("Stop"));

  // A tile picks the next chord: the running pattern takes it, and no extra strum sounds.
  ASSERT_TRUE(fake::clickTarget(rig, button("Am")));
  ASSERT_EQ(strummer.changes.size(), 1u);
  EXPECT_EQ(strummer.changes[0], kAm);
  EXPECT_TRUE(strummer.strums.empty());
  rig.pass();
  EXPECT_EQ(strummer.changes.size(), 1u) << "told once";

  // A chord button of the scene does the same; the capo raises every note.
  rig.mouseDownOn(rig.chordButton(1));
  rig.pass();
  EXPECT_EQ(strummer.changes.back(), kA);
  s.capoFret = 2;
  rig.pass();
  EXPECT_EQ(strummer.changes.back()[2], 23);

  ASSERT_TRUE(fake::clickTarget(rig, button("Back")));
  EXPECT_EQ(strummer.stops, 1);
  EXPECT_FALSE(s.strumming);
  toRhythm();
  ASSERT_TRUE(fake::clickTarget(rig, button("Strum")));
  ASSERT_TRUE(fake::clickTarget(rig, button("Stop")));
  EXPECT_EQ(strummer.stops, 2);
}

TEST_F(RightHand, AChosenChordIsHeardOnceSoftlyOnceTurnedOn) {
  start();
  toRhythm();
  ASSERT_TRUE(fake::clickTarget(rig, button("Am")));
  EXPECT_TRUE(strummer.strums.empty()) << "off at first: a tile sounds nothing";
  toOptions();
  clickInRow("Hear Chosen Chords", 0, "On");
  EXPECT_EQ(s.hearChosenChords, "yes");
  EXPECT_EQ(stored(kHearChosenChordsSetting.key), "yes");
  EXPECT_EQ(s.mainMessage, "Hear\nOn");
  toRhythm();
  ASSERT_TRUE(fake::clickTarget(rig, button("Am")));
  ASSERT_EQ(strummer.strums.size(), 1u);
  EXPECT_EQ(strummer.strums[0].chord, kAm);
  EXPECT_EQ(strummer.strums[0].stroke, StrumStep::kDown);
  EXPECT_LT(strummer.strums[0].touch.velocity, kDefaultVelocity);

  // A tile of the group editor, then a changed cell of the fret grid: string 6 at fret 3.
  ASSERT_TRUE(fake::clickTarget(rig, button("Edit\nGroup")));
  ASSERT_TRUE(fake::clickNth(rig, ControlKind::Button, 3 + 1));  // the tile of slot 1 (Am)
  ASSERT_EQ(s.mainMode, "editChord");
  ASSERT_EQ(strummer.strums.size(), 2u);
  EXPECT_EQ(strummer.strums[1].chord, kAm);
  ASSERT_TRUE(fake::clickNth(rig, ControlKind::LayoutImageButton, 5 * 25 + (23 - 3)));
  ASSERT_EQ(strummer.strums.size(), 3u);
  EXPECT_EQ(strummer.strums[2].chord[6], 43);

  toOptions();
  size_t before = strummer.strums.size();
  clickInRow("Hear Chosen Chords", 0, "Off");
  EXPECT_EQ(s.hearChosenChords, "no");
  EXPECT_EQ(stored(kHearChosenChordsSetting.key), "no");
  EXPECT_EQ(s.mainMessage, "Hear\nOff");
  toRhythm();
  ASSERT_TRUE(fake::clickTarget(rig, button("A")));
  EXPECT_EQ(strummer.strums.size(), before);
}

TEST_F(RightHand, PatternAndTempoRowsStoreTheirSettingsAndExplainABadPattern) {
  start();
  toOptions();
  EXPECT_TRUE(shows("Pattern = Pop\nD-DU-UDU"));
  clickInRow("Pattern = ", 1);
  EXPECT_EQ(s.strumPattern, "D-D-D-D-");
  EXPECT_EQ(stored(kStrumPatternSetting.key), "D-D-D-D-");
  EXPECT_EQ(s.mainMessage, "Pattern\nQuarters");

  // Typed in: a bad one is explained beside the field and changes nothing.
  rig.gui.typeText("D-DQ");
  rig.pass();
  ASSERT_TRUE(fake::clickTarget(rig, row("Use")));
  EXPECT_EQ(s.strumPattern, "D-D-D-D-");
  EXPECT_EQ(stored(kStrumPatternSetting.key), "D-D-D-D-");
  EXPECT_EQ(s.mainMessage, "Bad\nPattern");
  EXPECT_TRUE(shows("'Q' at step 4 is not D, U, X or -"));
  rig.gui.typeText("d-dux-du/16");
  rig.pass();
  ASSERT_TRUE(fake::clickTarget(rig, row("Use")));
  EXPECT_EQ(s.strumPattern, "D-DUX-DU/16");
  EXPECT_EQ(stored(kStrumPatternSetting.key), "D-DUX-DU/16");
  EXPECT_TRUE(shows("Pattern = Own\nD-DUX-DU/16"));
  EXPECT_FALSE(shows("'Q' at step 4 is not D, U, X or -"));

  // The tempo steps by 1 and 10 and stays within 40..240.
  struct Step {
    int icon;  // large down, small down, small up, large up
    int tempo;
  };
  for (Step step : {Step{3, 100}, Step{2, 101}, Step{0, 91}}) {
    clickInRow("Tempo = ", step.icon);
    EXPECT_EQ(s.strumTempo, step.tempo);
    EXPECT_EQ(std::get<int>(rig.prefs.values.at(kStrumTempoSetting.key)), step.tempo);
  }
  EXPECT_TRUE(shows("Tempo = 91 BPM"));
  for (int i = 0; i < 30; ++i) clickInRow("Tempo = ", 3);
  EXPECT_EQ(s.strumTempo, 240);
  EXPECT_EQ(s.mainMessage, "Tempo\n240");

  // The rhythm screen's pattern plays at the tempo and the pattern chosen here.
  toRhythm();
  ASSERT_TRUE(fake::clickTarget(rig, button("Strum")));
  ASSERT_EQ(strummer.starts.size(), 1u);
  EXPECT_EQ(strummer.starts[0].tempo, 240);
  EXPECT_EQ(strummer.starts[0].pattern, "D-DUX-DU/16");
}

TEST_F(RightHand, AChordHeldOnMidiIsVoicedFromTheLibraryAndStrummed) {
  start();
  // C E G from C3 (note id 36) up: the open C shape x32010, bass in the bass, and its name.
  s.midiChordNotes = {36, 40, 43};
  rig.pass();
  ASSERT_EQ(strummer.strums.size(), 1u);
  EXPECT_EQ(strummer.strums[0].chord, (StrumChord{-1, -1, 24, 28, 31, 36, 40}));
  EXPECT_EQ(strummer.strums[0].stroke, StrumStep::kDown);
  EXPECT_TRUE(shows("C"));
  rig.pass();
  EXPECT_EQ(strummer.strums.size(), 1u) << "once on its arrival";
  // Its keys up: the strings let go.
  s.midiChordNotes.clear();
  rig.pass();
  EXPECT_EQ(strummer.stops, 1);

  // Near the hand: after a barre at the 5th fret (A), a D is voiced up the neck too.
  s.midiChordNotes = {33, 37, 40};  // A C# E
  rig.pass();
  s.midiChordNotes = {38, 42, 45};  // D F# A
  rig.pass();
  ASSERT_EQ(strummer.strums.size(), 3u);
  StrumChord d = strummer.strums[2].chord;
  EXPECT_EQ(d[1] % 12 == 2 || d[2] % 12 == 2 || d[3] % 12 == 2, true) << "D in the bass";
  EXPECT_LE(s.midiHandFret, 7);

  // With the pattern running on the rhythm screen, the held chord is what it plays.
  s.midiChordNotes.clear();
  rig.pass();
  toRhythm();
  ASSERT_TRUE(fake::clickTarget(rig, button("Strum")));
  size_t strums = strummer.strums.size();
  s.midiChordNotes = {36, 40, 43};
  rig.pass();
  EXPECT_EQ(strummer.strums.size(), strums) << "no strum of its own";
  ASSERT_FALSE(strummer.changes.empty());
  EXPECT_EQ(strummer.changes.back(), (StrumChord{-1, -1, 24, 28, 31, 36, 40}));
  s.midiChordNotes.clear();
  rig.pass();
  EXPECT_EQ(strummer.changes.back(), kA) << "back to the selected chord";
}

TEST_F(RightHand, StartUpReadsTheStoredSettingsAndTheRunsOwnOverThem) {
  struct Case {
    std::string pattern;
    int tempo;
    std::string given;
    int tempoGiven;
    std::string expectedPattern;
    int expectedTempo;
  };
  const Case cases[] = {
      {"DUDUDUDU", 120, "", 0, "DUDUDUDU", 120},
      {"D-Q", 39, "", 0, "D-DU-UDU", 90},  // damaged: the defaults
      {"D-Q", 241, "", 0, "D-DU-UDU", 90},
      {"DUDUDUDU", 120, "X-X-/16", 200, "X-X-/16", 200},
  };
  for (const Case& c : cases) {
    TestRig fresh;
    fresh.prefs.values[kStrumPatternSetting.key] = c.pattern;
    fresh.prefs.values[kStrumTempoSetting.key] = c.tempo;
    fresh.script->patternGiven = c.given;
    fresh.script->tempoGiven = c.tempoGiven;
    fresh.startUp();
    EXPECT_EQ(fresh.script->strumPattern, c.expectedPattern) << c.pattern;
    EXPECT_EQ(fresh.script->strumTempo, c.expectedTempo) << c.tempo;
    EXPECT_EQ(std::get<std::string>(fresh.prefs.values.at(kStrumPatternSetting.key)), c.pattern)
        << "nothing is written at start-up";
  }
}

TEST_F(RightHand, TuningPresetsSetTheTuningAsTheStringRowsWould) {
  start();
  toOptions();
  EXPECT_TRUE(shows("Tuning = Standard"));
  struct Preset {
    const char* caption;
    std::array<int, 6> openNotes;  // strings 1..6
  };
  const Preset presets[] = {
      {"Tuning = Drop D", {14, 21, 26, 31, 35, 40}},
      {"Tuning = Open G", {14, 19, 26, 31, 35, 38}},
      {"Tuning = Open D", {14, 21, 26, 30, 33, 38}},
      {"Tuning = DADGAD", {14, 21, 26, 31, 33, 38}},
      {"Tuning = Half Step Down", {15, 20, 25, 30, 34, 39}},
      {"Tuning = Standard", {16, 21, 26, 31, 35, 40}},
  };
  s.firstNoteId = 14;  // moved by hand: the preset puts the start note back
  EXPECT_TRUE(shows("Tuning = Own"));
  clickInRow("Tuning = ", 1);
  EXPECT_TRUE(shows("Tuning = Standard"));
  EXPECT_EQ(s.firstNoteId, 12);
  for (const Preset& preset : presets) {
    clickInRow("Tuning = ", 1);
    EXPECT_TRUE(shows(preset.caption));
    EXPECT_EQ(std::get<int>(rig.prefs.values.at("firstNoteId")), 12);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(s.firstNoteId + s.startString[k], preset.openNotes[k - 1]) << preset.caption;
      EXPECT_EQ(std::get<int>(rig.prefs.values.at("startString" + std::to_string(k))),
                s.startString[k]);
    }
  }
  // A tuning made by hand is named when it is a preset's, and "Own" otherwise.
  s.startString[1] = 2;
  EXPECT_TRUE(shows("Tuning = Drop D"));
  s.startString[2] = 8;
  EXPECT_TRUE(shows("Tuning = Own"));
  EXPECT_NE(s.specialId[1], 14) << "the strip's notes are left as the tuning rows leave them";
}

}  // namespace
}  // namespace plectrum
