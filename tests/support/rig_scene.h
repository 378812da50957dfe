// The in-memory scene: every scene object and texture of the scene handles, named and tagged
// as the controller expects, each pickable object at a screen point of its own.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/scene_handles.h"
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

class RigScene {
 public:
  // Pickable objects are placed on the picker.
  explicit RigScene(FakePicker& picker) : picker_(picker) {}
  RigScene(const RigScene&) = delete;
  RigScene& operator=(const RigScene&) = delete;

  // Builds the scene and fills in every scene handle, the camera among them.
  void build(SceneHandles& scene, Camera& camera, const RigOptions& options);

  FakeSceneObject& fretCollider(int stringId, int fret);
  FakeSceneObject& stripCollider(int stringId);
  FakeSceneObject& chordButton(int number);  // 1..25
  FakeSceneObject& object(const std::string& name);

 private:
  FakeSceneObject& make(const std::string& name, const std::string& tag = "Untagged",
                        FakeSceneObject* parent = nullptr, bool pickable = false);

  FakePicker& picker_;
  std::deque<FakeSceneObject> objects_;
  std::vector<std::vector<FakeSceneObject*>> frets_;  // [string][fret]
  std::vector<FakeSceneObject*> strips_;              // [string]
  std::vector<FakeSceneObject*> chordButtons_;        // [number]
  int nextPoint_ = 0;
};

}  // namespace plectrum::fake
