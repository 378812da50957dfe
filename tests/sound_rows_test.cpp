// The sound rows of our own at the end of the options window: the guitar choice, stored and
// restored with bad stored values falling back to the steel string, and the record button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings_table.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::iconTexture;
using fake::TestRig;

// Drives the options window through a fake GUI: a test queues a click, draws the window once so
// the script handles it, then looks at the fake sound, the stored preferences and the captions.
// Call start() first, as it starts the script and puts it in the options mode.
class SoundRows : public ::testing::Test {
 protected:
  void start() {
    rig.startUp();
    rig.script->mainMode = "options";
    pass();
  }
  void pass() {
    rig.gui.beginPass();
    rig.script->GlobalMenuWindow(1);
  }
  // The click is only queued here and takes effect in the pass that follows. A failed ASSERT
  // leaves this helper alone, so the calling test runs on.
  void click(const std::string& caption) {
    rig.gui.clickCaption(caption);
    pass();
    ASSERT_FALSE(rig.gui.clickMissed()) << "no button " << caption;
  }
  // The guitar row's step buttons are the last small-step icons of the window.
  void clickGuitarStep(int icon) {
    // Draws once to count the icons on screen. Click indexes start at zero, so with three matching
    // icons the guitar row's is number 2.
    pass();
    int count = 0;
    for (const fake::Control* c : rig.gui.all(fake::ControlKind::LayoutImageButton))
      if (c->image == iconTexture(icon)) ++count;
    rig.gui.clickImage(iconTexture(icon), count - 1);
    pass();
    ASSERT_FALSE(rig.gui.clickMissed());
  }
  // Draws again before looking, so the caption reflects a change made by the preceding click or
  // directly on the rig.
  bool shows(const std::string& caption) {
    pass();
    return rig.gui.find(caption) != nullptr;
  }

  TestRig rig;
};

TEST_F(SoundRows, StartUpRestoresTheStoredGuitarAndFallsBackOnBadValues) {
  struct Case {
    int stored;
    GuitarChoice heard;
  };
  // Valid ids run from 0 to 4, so -1 and 5 test the values just past either end.
  for (Case c : {Case{2, GuitarChoice::kJazz}, Case{4, GuitarChoice::kOverdriven},
                 Case{-1, GuitarChoice::kSteel}, Case{5, GuitarChoice::kSteel},
                 Case{99, GuitarChoice::kSteel}}) {
    SCOPED_TRACE(c.stored);
    TestRig fresh;
    fresh.prefs.values[kGuitarSetting.key] = c.stored;
    fresh.startUp();
    // Comparing the whole list also proves that start-up chooses a guitar exactly once, with the
    // bad value already replaced.
    ASSERT_EQ(fresh.sound.chosen, std::vector<GuitarChoice>{c.heard});
    EXPECT_EQ(fresh.script->guitarId, static_cast<int>(c.heard));
  }
  // A string under the integer key must also give the steel string.
  TestRig wrongType;
  wrongType.prefs.values[kGuitarSetting.key] = std::string("nylon");
  wrongType.startUp();
  EXPECT_EQ(wrongType.sound.chosen, std::vector<GuitarChoice>{GuitarChoice::kSteel});
}

TEST_F(SoundRows, GuitarStepsRoundTheListStoreAndSwitchAtOnce) {
  start();
  ASSERT_TRUE(shows("Guitar = Steel-string"));
  clickGuitarStep(kIconSmallUp);
  EXPECT_EQ(rig.sound.chosen.back(), GuitarChoice::kNylon);
  EXPECT_EQ(std::get<int>(rig.prefs.values.at(kGuitarSetting.key)), 1);
  EXPECT_EQ(rig.script->mainMessage, "Guitar\nNylon");
  EXPECT_TRUE(shows("Guitar = Nylon-string"));
  // From 1 the first step down gives 0 and the second wraps round to 4; the step up below wraps
  // back to 0.
  clickGuitarStep(kIconSmallDown);
  clickGuitarStep(kIconSmallDown);
  EXPECT_EQ(rig.sound.chosen.back(), GuitarChoice::kOverdriven);
  EXPECT_EQ(std::get<int>(rig.prefs.values.at(kGuitarSetting.key)), 4);
  EXPECT_TRUE(shows("Guitar = Overdriven"));
  EXPECT_EQ(rig.script->mainMessage, "Guitar\nDrive");
  clickGuitarStep(kIconSmallUp);
  EXPECT_EQ(rig.sound.chosen.back(), GuitarChoice::kSteel);
  // The envelope's small steps are untouched by the guitar row.
  EXPECT_FLOAT_EQ(rig.script->startAttackVolume, 0.9f);
}

TEST_F(SoundRows, RecordButtonStartsAndStopsATakeAndSaysWhenItCannot) {
  start();
  click("Record What You Play");
  EXPECT_TRUE(rig.sound.taking);
  EXPECT_EQ(rig.script->mainMessage, "Rec.\nOn");
  click("Stop Recording");
  EXPECT_FALSE(rig.sound.taking);
  EXPECT_EQ(rig.script->mainMessage, "Take\nSaved");

  rig.sound.problem = "cannot write /music: Permission denied";
  click("Record What You Play");
  EXPECT_FALSE(rig.sound.taking);
  EXPECT_EQ(rig.script->mainMessage, "Cannot\nRecord");
  EXPECT_TRUE(shows("Record What You Play"));
  // The count still stands at the first take, so the refused start added none.
  EXPECT_EQ(rig.sound.takes, 1);
}

TEST_F(SoundRows, SoundOutputRowSaysWhereTheSoundGoesAndIsAbsentForTheSoundCard) {
  start();
  for (std::string output : {"JACK (plectrum)", "Off (no JACK server)"}) {
    rig.sound.output = output;
    EXPECT_TRUE(shows("Audio = " + output)) << output;
  }
  rig.sound.output = "";
  // Without this new pass the loop would examine the controls drawn for the previous output.
  pass();
  for (const fake::Control* c : rig.gui.all(fake::ControlKind::LayoutButton))
    EXPECT_NE(c->caption.rfind("Audio = ", 0), 0u) << c->caption;
}

}  // namespace
}  // namespace plectrum
