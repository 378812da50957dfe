// A whole controller on the in-memory platform and the in-memory scene (support/rig_scene.h),
// driven through its entry points as the engine drives it, for the tests of its rules.
#pragma once

#include <memory>

#include "core/start_script.h"
#include "platform/icon_slots.h"
#include "support/fake_gui.h"
#include "support/fake_scene.h"
#include "support/fake_services.h"
#include "support/rig_scene.h"

namespace plectrum::fake {

class TestRig {
 public:
  explicit TestRig(RigOptions options = {});
  TestRig(int width, int height) : TestRig(RigOptions{.width = width, .height = height}) {}

  // Runs StartUp; the store keeps whatever the test put into prefs before.
  void startUp();
  // FixedTick until the intro has ended in "continue".
  void finishIntro();
  // StartUp, the intro, and the click that leads to "ready".
  void startAndPlay();

  // One frame of player input: ProcessInput, then the frame's events are dropped.
  void frame();
  // One GUI pass.
  void pass();
  // A pass in which the button with this caption is clicked; fails the test if none was there.
  void clickButton(const std::string& caption, int occurrence = 0);
  void clickImage(Texture image, int occurrence = 0);

  // Mouse presses and releases over a scene object, each followed by a frame; a press is held
  // still until a string of the strip it lands on has struck.
  void mouseDownOn(SceneObject& object);
  void mouseUpOn(SceneObject& object);

  FakeSceneObject& fretCollider(int stringId, int fret) {
    return scene.fretCollider(stringId, fret);
  }
  FakeSceneObject& stripCollider(int stringId) { return scene.stripCollider(stringId); }
  FakeSceneObject& chordButton(int number) { return scene.chordButton(number); }  // 1..25
  FakeSceneObject& object(const std::string& name) { return scene.object(name); }
  FakeVoice& voice(int stringId, int noteId);
  Vec2 pointOf(const SceneObject& object) const;

  FakeApplication app;
  FakeInput input;
  FakePicker picker;
  FakeGui gui;
  FakePreferenceStore prefs;
  ManualScheduler scheduler;
  FakeAdSdk ads;
  FakeSoundOptions sound;
  FakeCamera camera;
  DataScript data;
  RigScene scene{picker};
  std::unique_ptr<StartScript> script;
};

}  // namespace plectrum::fake
