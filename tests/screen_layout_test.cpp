// Fitting the backdrop, the neck scroller's band and formulas, the guitar scale with its clamps
// and message, and the two option rows.
#include <gtest/gtest.h>

#include <clocale>

#include "support/test_rig.h"
#include "support/value_printers.h"

namespace plectrum {
namespace {

using fake::ControlKind;
using fake::TestRig;

// A layout control of these fractions of the rig's 800 x 480 screen, in 32-bit floats.
Rect sized(float widthShare, float heightShare) {
  return {0, 0, widthShare * 800.0f, heightShare * 480.0f};
}

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override { rig.startUp(); }
  void drawRow(void (StartScript::*row)()) {
    rig.gui.beginPass();
    (s.*row)();
  }

  TestRig rig;
  StartScript& s = *rig.script;
};

struct FitCase {
  int width, height;
  Vec3 scale;
};

TEST(SetResolution, BackdropCoversTheScreen) {
  // The rig's backdrop covers 800 x 480 pixels at unit scale.
  const FitCase cases[] = {
      {800, 480, {1, 1, 1}}, {400, 240, {0.5f, 0.5f, 0.5f}}, {1600, 480, {2, 1, 1}}};
  for (const FitCase& c : cases) {
    TestRig rig(c.width, c.height);
    rig.startUp();
    EXPECT_EQ(rig.script->screenObject->localScale(), c.scale) << c.width;
    // The camera stands at the origin while start-up fits the backdrop.
    EXPECT_EQ(rig.script->screenObject->position(), (Vec3{0, 0, 18}));
  }
}

struct BandCase {
  float position;
  float guitarScale;
  bool applied;
  float frameX, cameraX;
};

// At 800 px the open band is (156, 644). Exact values come from evaluating
// ((p - 0.195 W) x 10.3) / (0.61 W) - 5.2 and (((p - 0.195 W) x 85) / (0.61 W) - 44) / scale in
// that order in 32-bit floats; going through t = (p - 0.195 W) / (0.61 W) first gives another
// frame x at 500 and another camera x at 300.
TEST_F(ScreenLayout, ScrollerAppliesInsideTheOpenBandOnly) {
  const BandCase cases[] = {
      {400, 1.0f, true, -0.0499997139f, -1.5f},
      {400, 2.0f, true, -0.0499997139f, -0.75f},
      {500, 0.7f, true, 2.06065559f, 22.7400475f},
      {300, 0.7f, true, -2.1606555f, -27.0257626f},
      {157, 1.0f, true, -5.17889309f, -43.8258209f},
      {156, 1.0f, false, 0, 0},
      {644, 1.0f, false, 0, 0},
      {100, 1.0f, false, 0, 0},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.position);
    const Vec3 frameBefore{7, 1, 2}, cameraBefore{9, 3, -10};
    s.miniScreen->setLocalPosition(frameBefore);
    rig.camera.setPosition(cameraBefore);
    s.lastMiniScreenPos = 1;
    s.guitarScale = c.guitarScale;
    s.miniScreenPos = c.position;
    s.SetScreenPositions();
    if (c.applied) {
      EXPECT_EQ(s.miniScreen->localPosition(), (Vec3{c.frameX, 1, 2}));
      EXPECT_EQ(rig.camera.position(), (Vec3{c.cameraX, 3, -10}));
      EXPECT_EQ(s.lastMiniScreenPos, c.position);
    } else {
      EXPECT_EQ(s.miniScreen->localPosition(), frameBefore);
      EXPECT_EQ(rig.camera.position(), cameraBefore);
      EXPECT_EQ(s.lastMiniScreenPos, 1);
    }
  }
}

TEST_F(ScreenLayout, StartPositionLiesOutsideTheBandOnVeryWideAndNarrowScreens) {
  for (int width : {2052, 496}) {
    s.screenWidth = width;
    s.miniScreenPos = 400;
    s.lastMiniScreenPos = 1;
    s.SetScreenPositions();
    EXPECT_EQ(s.lastMiniScreenPos, 1) << width;
  }
}

struct ScaleCase {
  float start, plus;
  float scale;
  const char* message;
};

TEST_F(ScreenLayout, GuitarScaleClampsStoresAndShowsItsValue) {
  const ScaleCase cases[] = {
      {1.0f, 0, 1.0f, "Scale\n1"},
      {1.4f, 0.1f, 1.5f, "Scale\n1.5"},
      {3.0f, 0.1f, 3.0f, "Scale\n3"},
      {2.95f, 0.1f, 3.0f, "Scale\n3"},
      {0.3f, -0.1f, 0.3f, "Scale\n0.3"},
      {0.35f, -0.1f, 0.3f, "Scale\n0.3"},
      {1.26f, 0, 1.26f, "Scale\n1.2"},
      // Tenths whose float product reads back with a long tail are still written as tenths.
      {0.95f, 0, 0.95f, "Scale\n0.9"},
      {1.35f, 0, 1.35f, "Scale\n1.3"},
      {1.85f, 0, 1.85f, "Scale\n1.8"},
      {2.15f, 0, 2.15f, "Scale\n2.1"},
      {2.65f, 0, 2.65f, "Scale\n2.6"},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.message);
    s.guitarScale = c.start;
    s.lastMiniScreenPos = 420;
    s.miniScreenPos = 10;  // refused earlier: dropped
    s.SetGuitarScale(c.plus);
    EXPECT_FLOAT_EQ(s.guitarScale, c.scale);
    EXPECT_EQ(s.mainMessage, c.message);
    EXPECT_EQ(std::get<float>(rig.prefs.values.at("guitarScale")), s.guitarScale);
    EXPECT_EQ(s.guitar->localScale(), (Vec3{1 / s.guitarScale, 1, 1}));
    EXPECT_EQ(s.miniScreen->localScale(), (Vec3{s.guitarScale, 1, 1}));
    EXPECT_EQ(s.miniScreenPos, 420);
    EXPECT_EQ(s.lastMiniScreenPos, 420);  // and re-applied
    EXPECT_FLOAT_EQ(rig.camera.position().x, ((420 - 156) * 85.0f / 488 - 44) / s.guitarScale);
  }
}

TEST_F(ScreenLayout, TwoStepsDownFromOneShowSevenTenths) {
  s.guitarScale = 1.0f;
  s.SetGuitarScale(-0.1f);
  s.SetGuitarScale(-0.1f);
  EXPECT_LT(s.guitarScale, 0.8f);
  EXPECT_EQ(s.mainMessage, "Scale\n0.7");
}

TEST_F(ScreenLayout, MessageUsesTheUsersDecimalSeparator) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
  s.guitarScale = 1.5f;
  s.SetGuitarScale(0);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(s.mainMessage, "Scale\n1,5");
}

TEST_F(ScreenLayout, ScaleRowHasItsControlsAndSteps) {
  drawRow(&StartScript::ChangeGuitarScale);
  std::vector<ControlKind> kinds;
  for (const fake::Control& control : rig.gui.controls()) kinds.push_back(control.kind);
  using K = ControlKind;
  EXPECT_EQ(kinds,
            (std::vector<K>{K::BeginHorizontal, K::FlexibleSpace, K::LayoutImageButton,
                            K::LayoutButton, K::LayoutImageButton, K::LayoutButton,
                            K::LayoutImageButton, K::FlexibleSpace, K::EndHorizontal, K::Space}));
  const auto& c = rig.gui.controls();
  EXPECT_EQ(c[2].image, fake::iconTexture(kIconZoomOut));
  EXPECT_EQ(c[4].image, fake::iconTexture(kIconResetZoom));
  EXPECT_EQ(c[6].image, fake::iconTexture(kIconZoomIn));
  EXPECT_EQ(c[3].caption, "Guitar");
  EXPECT_EQ(c[5].caption, "Scale");
  for (int i : {2, 4, 6}) EXPECT_EQ(c[i].rect, sized(0.1f, 0.1f));
  for (int i : {3, 5}) EXPECT_EQ(c[i].rect, sized(0.15f, 0.1f));
  for (int i : {2, 3, 4, 5, 6}) EXPECT_EQ(c[i].style, s.menuStyle);
  EXPECT_FLOAT_EQ(c[9].rect.height, 9.6f);

  const std::pair<IconSlot, float> clicks[] = {
      {kIconZoomOut, 1.1f}, {kIconZoomIn, 1.0f}, {kIconZoomIn, 0.9f}, {kIconResetZoom, 1.0f}};
  for (const auto& [icon, scale] : clicks) {
    rig.gui.clickImage(fake::iconTexture(icon));
    drawRow(&StartScript::ChangeGuitarScale);
    EXPECT_FLOAT_EQ(s.guitarScale, scale) << icon;
  }
  EXPECT_EQ(s.guitarScale, 1.0f);  // the reset sets exactly one
  EXPECT_EQ(s.mainMessage, "Scale\n1");
  for (const char* caption : {"Guitar", "Scale"}) {
    rig.gui.clickCaption(caption);
    drawRow(&StartScript::ChangeGuitarScale);
    EXPECT_EQ(s.guitarScale, 1.0f) << caption;
  }
}

TEST_F(ScreenLayout, ScaleButtonsRowHidesAndShowsTheZoomButtons) {
  drawRow(&StartScript::ShowScaleButtons);
  EXPECT_EQ(rig.gui.captions(ControlKind::LayoutButton),
            (std::vector<std::string>{"Hide", "Scale Buttons", "Show"}));
  EXPECT_EQ(rig.gui.all(ControlKind::FlexibleSpace).size(), 4u);
  EXPECT_EQ(rig.gui.find("Hide")->style, s.emptyButton);
  EXPECT_EQ(rig.gui.find("Scale Buttons")->style, s.menuStyle);
  EXPECT_EQ(rig.gui.find("Scale Buttons")->rect, sized(0.15f, 0.1f));
  EXPECT_EQ(rig.gui.find("Show")->rect, sized(0.1f, 0.1f));

  const std::tuple<const char*, bool, const char*> clicks[] = {{"Hide", false, "no"},
                                                               {"Show", true, "yes"}};
  for (const auto& [caption, shown, stored] : clicks) {
    rig.gui.clickCaption(caption);
    drawRow(&StartScript::ShowScaleButtons);
    EXPECT_EQ(s.smallerGuitar->activeSelf(), shown);
    EXPECT_EQ(s.biggerGuitar->activeSelf(), shown);
    EXPECT_EQ(std::get<std::string>(rig.prefs.values.at("showHideButtons")), stored);
    EXPECT_EQ(s.mainMessage, std::string(caption) + "\nOk");
  }
  EXPECT_EQ(s.showHideButtons, "yes");  // the row writes the store only
}

}  // namespace
}  // namespace plectrum

namespace plectrum {
namespace {

// The options screen after a window went from 1280 x 720 to 960 x 540 mid-play: laid out as a
// start at 960 x 540 lays it out, with the user's guitar scale, the same part of the neck in
// view, and the mode and message as they were; nothing is stored.
TEST(ScreenResize, LaysOutAsAStartAtTheNewSizeAndKeepsThePlay) {
  TestRig resized(1280, 720);
  resized.startAndPlay();
  StartScript& s = *resized.script;
  s.SetGuitarScale(0.5f);
  s.miniScreenPos = 0.3f * 1280;
  s.SetScreenPositions();
  s.mainMode = "options";
  const std::string message = s.mainMessage;
  const std::size_t writes = resized.prefs.writtenKeys.size();
  resized.app.width = 960;
  resized.app.height = 540;
  resized.camera.resize(960, 540);
  s.fitNewScreenSize();
  EXPECT_EQ(s.mainMode, "options");
  EXPECT_EQ(s.mainMessage, message);
  EXPECT_EQ(resized.prefs.writtenKeys.size(), writes);

  TestRig fresh(960, 540);
  fresh.camera = fake::FakeCamera(960, 540, 15.0f);  // the view as high in world units as above
  fresh.prefs.values = resized.prefs.values;
  fresh.startAndPlay();
  StartScript& f = *fresh.script;
  f.miniScreenPos = 0.3f * 960;
  f.SetScreenPositions();
  f.mainMode = "options";
  f.mainMessage = message;
  EXPECT_EQ(s.screenWidth, 960);
  EXPECT_FLOAT_EQ(s.guitarScale, f.guitarScale);
  for (const char* name :
       {"screenObject", "guitar", "miniScreen", "miniGuitar", "chords", "specialStrings"}) {
    Vec3 got = resized.object(name).localScale(), want = fresh.object(name).localScale();
    EXPECT_NEAR(got.x, want.x, 1e-4f) << name;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << name;
  }
  EXPECT_NEAR(s.mainCamera->position().x, f.mainCamera->position().x, 1e-3f);
  EXPECT_NEAR(resized.object("miniScreen").localPosition().x,
              fresh.object("miniScreen").localPosition().x, 1e-4f);
  EXPECT_EQ(s.menuStyle.fontSize, f.menuStyle.fontSize);
  EXPECT_EQ(s.inputStyle.fontSize, f.inputStyle.fontSize);

  resized.pass();
  fresh.pass();
  const std::vector<fake::Control>& got = resized.gui.controls();
  const std::vector<fake::Control>& want = fresh.gui.controls();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].caption, want[i].caption) << i;
    EXPECT_EQ(got[i].rect, want[i].rect) << i << " " << got[i].caption;
  }
}

}  // namespace
}  // namespace plectrum
