// A whole controller on the in-memory platform: every scene object, texture and voice the
// controller expects, named and tagged as the scene contract says, each pickable object at a
// screen point of its own.
#pragma once

#include <deque>
#include <memory>

#include "core/start_script.h"
#include "platform/icon_slots.h"
#include "support/fake_gui.h"
#include "support/fake_scene.h"
#include "support/fake_services.h"

namespace plectrum::fake {

// Texture ids of the rig, so tests can tell the textures apart.
inline Texture iconTexture(int index) {
  return {100 + index};
}
inline Texture colourTexture(int index) {
  return {200 + index};
}
inline Texture backgroundTexture(int index) {
  return {300 + index};
}
inline Texture skinTexture(int index) {
  return {400 + index};
}
inline constexpr Texture kSoloTexture{500};
inline constexpr Texture kRhythmTexture{501};
inline constexpr Font kMainFont{1};

// The colour picture of each chord slot under the default colour list.
inline constexpr int kDefaultSlotColours[25] = {1,  1,  2,  2,  3,  4,  5,  6,  7,  7,  8,  9, 10,
                                                11, 12, 13, 13, 13, 13, 14, 15, 16, 17, 18, 19};

struct RigOptions {
  int width = 800;
  int height = 480;
  int backgroundCount = 3;
  int skinCount = 3;
};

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

  // Mouse presses and releases over a scene object, each followed by a frame.
  void mouseDownOn(SceneObject& object);
  void mouseUpOn(SceneObject& object);

  FakeSceneObject& fretCollider(int stringId, int fret);
  FakeSceneObject& stripCollider(int stringId);
  FakeSceneObject& chordButton(int number);  // 1..25
  FakeSceneObject& object(const std::string& name);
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
  std::unique_ptr<StartScript> script;

 private:
  FakeSceneObject& make(const std::string& name, const std::string& tag = "Untagged",
                        FakeSceneObject* parent = nullptr, bool pickable = false);

  std::deque<FakeSceneObject> objects_;
  std::vector<std::vector<FakeSceneObject*>> frets_;  // [string][fret]
  std::vector<FakeSceneObject*> strips_;              // [string]
  std::vector<FakeSceneObject*> chordButtons_;        // [number]
  int nextPoint_ = 0;
};

}  // namespace plectrum::fake
