// The in-memory scene, built to the scene handles.
#include "support/rig_scene.h"

#include <gtest/gtest.h>

#include "platform/default_tuning.h"
#include "platform/icon_slots.h"

namespace plectrum::fake {

// Creates the objects of a test scene and hands them out three ways: as pointers in the scene
// handles, as points on the picker, and through the lookup methods here. The deque objects_ owns
// them all, and the other containers only point into it. build appends to the lists of the
// handles, so it must run once, on a fresh set, before a lookup is used. The lookups index without
// a range check, apart from object, which searches by name.
void RigScene::build(SceneHandles& s, Camera& camera, const RigOptions& options) {
  s.mainCamera = &camera;

  // A backdrop of 40 x 24 world units: 800 x 480 pixels at unit scale with the fake camera.
  FakeSceneObject& backdrop = make("screenObject");
  backdrop.halfExtents = {20, 12, 0};
  s.screenObject = &backdrop;
  s.firstScreen = &make("firstScreen");
  s.secondScreen = &make("secondScreen");
  FakeSceneObject& guitarRoot = make("guitar");
  s.guitar = &guitarRoot;
  s.body = &make("body", "Untagged", &guitarRoot);
  s.nut = &make("nut", "Untagged", &guitarRoot);
  s.head = &make("head", "Untagged", &guitarRoot);
  s.side = &make("side", "Untagged", &guitarRoot);
  s.headBack = &make("headBack", "Untagged", &guitarRoot);
  s.fretboard = &make("fretboard", "Untagged", &guitarRoot);
  s.miniGuitar = &make("miniGuitar", "Untagged", nullptr, true);
  // This finds its parent by name, so miniGuitar has to be made first.
  s.miniScreen = &make("miniScreen", "Untagged", &object("miniGuitar"));
  s.smallerGuitar = &make("smallerGuitar", "Untagged", nullptr, true);
  s.biggerGuitar = &make("biggerGuitar", "Untagged", nullptr, true);
  FakeSceneObject& strip = make("specialStrings");
  s.specialStrings = &strip;
  FakeSceneObject& panel = make("chords");
  s.chords = &panel;

  // Slot 0 stays empty, so that strings are indexed by their numbers, 1 to 6.
  frets_.assign(7, {});
  strips_.assign(7, nullptr);
  for (int string = 1; string <= 6; ++string) {
    for (int fret = 0; fret <= 23; ++fret) {
      int number = kDefaultStringOffsets[string] + fret;
      frets_[string].push_back(
          &make(std::to_string(number), std::to_string(string), &guitarRoot, true));
    }
    // The tag sets a strip apart from a fret: frets carry 1 to 6, strips 7 to 12, so string 1's
    // strip has tag 7.
    strips_[string] = &make(std::to_string(kDefaultStringOffsets[string]),
                            std::to_string(string + 6), &strip, true);
    std::vector<SceneObject*>& voices = s.voicesOf(string);
    for (int note = 0; note < kNoteCount; ++note) {
      // Voices are appended in note order, so a voice's index is its note id; TestRig::voice
      // relies on that.
      FakeSceneObject& voiceObject = make(std::to_string(note));
      voiceObject.hasVoice = true;
      voices.push_back(&voiceObject);
    }
  }
  for (int fret = 0; fret <= 12; ++fret) {
    s.capoBars.push_back(&make("capo" + std::to_string(fret), "Untagged", &guitarRoot));
  }
  chordButtons_.assign(26, nullptr);
  // A filler at index 0 keeps chordObjects[number] in step with the button numbers 1 to 25.
  s.chordObjects.push_back(&make("chordObject0"));
  for (int number = 1; number <= 25; ++number) {
    chordButtons_[number] = &make(std::to_string(number), "Player", &panel, true);
    s.chordObjects.push_back(chordButtons_[number]);
  }

  s.mainFont = kMainFont;
  for (int i = 0; i < kIconCount; ++i) s.AllTextute.push_back(iconTexture(i));
  for (int i = 0; i < 25; ++i) s.chordCollors.push_back(colourTexture(i));
  for (int i = 0; i < options.backgroundCount; ++i) s.backgrounds.push_back(backgroundTexture(i));
  for (int i = 0; i < options.skinCount; ++i) s.guitarSkins.push_back(skinTexture(i));
  s.guitarModeSolo = kSoloTexture;
  s.guitarModoRhythm = kRhythmTexture;
}

FakeSceneObject& RigScene::make(const std::string& name, const std::string& tag,
                                FakeSceneObject* parent, bool pickable) {
  // A deque leaves its elements in place as it grows at the end, so pointers handed out earlier
  // stay valid.
  FakeSceneObject& made = objects_.emplace_back(name, tag, parent);
  if (pickable) {
    // Distinct points on a grid; (0, 0) is left free for "nothing hit".
    ++nextPoint_;
    // The first pickable object lands on (1, 1), and number 1000 would wrap to (0, 2).
    picker_.place(
        {static_cast<float>(nextPoint_ % 1000), static_cast<float>(1 + nextPoint_ / 1000)}, &made);
  }
  return made;
}

FakeSceneObject& RigScene::fretCollider(int stringId, int fret) {
  return *frets_[stringId][fret];
}
FakeSceneObject& RigScene::stripCollider(int stringId) {
  return *strips_[stringId];
}
FakeSceneObject& RigScene::chordButton(int number) {
  return *chordButtons_[number];
}

FakeSceneObject& RigScene::object(const std::string& name) {
  // Number names repeat, and the first object made wins: "20" can't give chord button 20, as
  // voices of that name are made earlier.
  for (FakeSceneObject& candidate : objects_) {
    if (candidate.name() == name) return candidate;
  }
  ADD_FAILURE() << "no scene object " << name;
  return objects_.front();
}

}  // namespace plectrum::fake
