// The in-memory rig: the controller on the in-memory platform and scene.
#include "support/test_rig.h"

#include <gtest/gtest.h>

#include "input/strum_velocity.h"

namespace plectrum::fake {

// Wires the fakes into one StartScript and drives it through its entry points. The script receives
// pointers to members of the rig, so the rig must outlive its use, and the scene is built before
// StartUp can run. Input helpers set the fake's state first and then run a frame, while click
// helpers arm the GUI first and then draw a pass.
TestRig::TestRig(RigOptions options)
    : app(options.width, options.height), camera(options.width, options.height) {
  script = std::make_unique<StartScript>(Platform{.application = &app,
                                                  .input = &input,
                                                  .picker = &picker,
                                                  .gui = &gui,
                                                  .prefs = &prefs,
                                                  .scheduler = &scheduler,
                                                  .ads = &ads,
                                                  .sound = &sound});
  script->dataScript = &data;
  script->adUnitId = "test-ad-unit";
  scene.build(*script, camera, options);
}

void TestRig::startUp() {
  script->StartUp();
}

void TestRig::finishIntro() {
  // The bound of 1000 ticks keeps a stuck intro from hanging the test; the mode is then still
  // "demo".
  for (int step = 0; step < 1000 && script->mainMode == "demo"; ++step) script->FixedTick();
}

void TestRig::startAndPlay() {
  startUp();
  finishIntro();
  clickButton("Click To Continue");
}

void TestRig::frame() {
  script->ProcessInput();
  input.endFrame();
}

void TestRig::pass() {
  gui.beginPass();
  script->DrawMenus();
}

void TestRig::clickButton(const std::string& caption, int occurrence) {
  // The click must be armed before the pass, because the controls are matched while they are
  // drawn.
  gui.clickCaption(caption, occurrence);
  pass();
  EXPECT_FALSE(gui.clickMissed()) << "no button \"" << caption << "\" in mode " << script->mainMode;
}

void TestRig::clickImage(Texture image, int occurrence) {
  gui.clickImage(image, occurrence);
  pass();
  EXPECT_FALSE(gui.clickMissed()) << "no image button " << image.id << " in mode "
                                  << script->mainMode;
}

void TestRig::mouseDownOn(SceneObject& target) {
  input.mouse = pointOf(target);
  input.mouseDown = true;
  frame();
  scheduler.advance(kStrikeWaitSeconds);  // held still: a string of the strip strikes now
}

void TestRig::mouseUpOn(SceneObject& target) {
  // Unlike a press, a release does not advance the scheduler.
  input.mouse = pointOf(target);
  input.mouseUp = true;
  frame();
}

FakeVoice& TestRig::voice(int stringId, int noteId) {
  // The cast holds because RigScene fills these lists with FakeSceneObjects only.
  return static_cast<FakeSceneObject*>(script->voicesOf(stringId)[noteId])->voice;
}

Vec2 TestRig::pointOf(const SceneObject& target) const {
  // An object placed at several points yields the first one met here, so tests that need a certain
  // point set it themselves.
  for (const auto& [point, hit] : picker.targets) {
    if (hit.object == &target) return point;
  }
  ADD_FAILURE() << "object " << target.name() << " is not pickable";
  return {};
}

}  // namespace plectrum::fake
