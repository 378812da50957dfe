// The desktop scene without a window: the contract the controller picks by, picking through
// the perspective camera, the hierarchy's active flags, transforms and the screen fitting.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>

#include "desktop/scene/guitar_scene.h"
#include "desktop/scene/scene_layout.h"
#include "platform/default_tuning.h"
#include "platform/icon_slots.h"
#include "platform/scene_handles.h"

namespace plectrum::desktop {
namespace {

SceneTextures fakeTextures() {
  SceneTextures t;
  for (int i = 0; i < kIconCount; ++i) t.icons.push_back({100 + i});
  for (int i = 0; i < 25; ++i) t.palette.push_back({200 + i});
  for (int i = 0; i < 4; ++i) t.backdrops.push_back({300 + i});
  for (int i = 0; i < 4; ++i) t.skins.push_back({400 + i});
  t.leadMode = {500};
  t.rhythmMode = {501};
  return t;
}

// What fitting the backdrop does: place it 18 units ahead, measure its projected size at unit
// scale and scale it to cover the screen.
Vec3 fitBackdrop(GuitarScene& scene, float w, float h) {
  SceneNode& backdrop = *scene.rig().backdrop;
  Camera& camera = scene.camera();
  backdrop.setPosition(camera.screenToWorldPoint({w * 0.5f, h * 0.5f, 18}));
  Bounds b = backdrop.rendererBounds();
  float z = backdrop.position().z;
  Vec3 p1 = camera.worldToScreenPoint({b.min.x, b.max.y, z});
  Vec3 p2 = camera.worldToScreenPoint({b.max.x, b.min.y, z});
  Vec3 scale{w / (p2.x - p1.x), h / (p1.y - p2.y), h / (p1.y - p2.y)};
  backdrop.setLocalScale(scale);
  return scale;
}

Vec2 screenOf(GuitarScene& scene, const SceneObject& object) {
  Vec3 p = scene.camera().worldToScreenPoint(object.position());
  return {p.x, p.y};
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controller hides these at start-up; the tests show them where they need them.
    scene.rig().chords->setActive(false);
    scene.rig().strip->setActive(false);
  }
  GuitarScene scene{1280, 720, fakeTextures()};
};

TEST_F(SceneTest, FretCollidersAreTaggedByStringAndNamedByDefaultNumbering) {
  std::set<std::string> seen;
  for (int s = 1; s <= 6; ++s) {
    const auto& frets = scene.guitar().fretColliders[s];
    ASSERT_EQ(frets.size(), 24u);
    for (int f = 0; f < 24; ++f) {
      EXPECT_EQ(frets[f]->tag(), std::to_string(s));
      EXPECT_EQ(frets[f]->name(), std::to_string(kDefaultStringOffsets[s] + f));
      EXPECT_TRUE(frets[f]->collider().has_value());
      seen.insert(frets[f]->tag() + "/" + frets[f]->name());
    }
    const SceneNode& strip = *scene.rig().stripColliders[s];
    EXPECT_EQ(strip.tag(), std::to_string(s + 6));
    EXPECT_EQ(strip.name(), std::to_string(kDefaultStringOffsets[s]));
    EXPECT_EQ(strip.parent(), scene.rig().strip);
  }
  EXPECT_EQ(seen.size(), 6u * 24u);
}

TEST_F(SceneTest, ChordButtonsAndVoicesFollowTheContract) {
  const auto& buttons = scene.rig().chordButtons;
  ASSERT_EQ(buttons.size(), 26u);
  for (int n = 1; n <= 25; ++n) {
    EXPECT_EQ(buttons[n]->tag(), "Player");
    EXPECT_EQ(buttons[n]->name(), std::to_string(n));
    EXPECT_EQ(buttons[n]->parent(), scene.rig().chords);
  }
  for (int s = 1; s <= 6; ++s) {
    ASSERT_EQ(scene.notes(s).size(), 73u);
    for (int note = 0; note < 73; ++note) {
      EXPECT_EQ(scene.notes(s)[note]->name(), std::to_string(note));
      EXPECT_NE(scene.notes(s)[note]->audioVoice(), nullptr);
    }
  }
}

TEST_F(SceneTest, AssignsEverySceneFieldOfTheController) {
  SceneHandles script;
  scene.assignTo(script);
  for (SceneObject* object :
       {script.firstScreen, script.secondScreen, script.screenObject, script.guitar, script.body,
        script.nut, script.head, script.side, script.headBack, script.fretboard, script.miniGuitar,
        script.miniScreen, script.smallerGuitar, script.biggerGuitar, script.specialStrings,
        script.chords}) {
    EXPECT_NE(object, nullptr);
  }
  EXPECT_NE(script.mainCamera, nullptr);
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(script.voicesOf(s).size(), 73u);
  EXPECT_EQ(script.chordObjects.size(), 26u);
  EXPECT_GE(script.AllTextute.size(), 21u);
  EXPECT_GE(script.chordCollors.size(), 25u);
  EXPECT_GE(script.backgrounds.size(), 1u);
  EXPECT_GE(script.guitarSkins.size(), 2u);
  EXPECT_TRUE(script.guitarModeSolo.valid());
  EXPECT_TRUE(script.guitarModoRhythm.valid());
  for (SceneObject* part : {script.body, script.nut, script.head, script.side, script.headBack,
                            script.fretboard, script.screenObject}) {
    Bounds b = part->rendererBounds();
    EXPECT_LT(b.min.x, b.max.x) << part->name() << " has no renderer";
  }
}

// Every fret collider whose centre is on screen, with the camera at either end and in the
// middle of its pan, is what a pick at its projected centre hits.
TEST_F(SceneTest, PickThroughTheCameraHitsTheFretUnderTheScreenPoint) {
  scene.rig().viewControls->setActive(false);
  int checked = 0;
  for (float cameraX : {-44.0f, -1.0f, 41.0f}) {
    scene.camera().setPosition({cameraX, 0, 0});
    for (int s = 1; s <= 6; ++s) {
      for (SceneNode* fret : scene.guitar().fretColliders[s]) {
        Vec2 p = screenOf(scene, *fret);
        if (p.x < 2 || p.x > 1278) continue;
        PickHit hit = scene.picker().pick(p);
        ASSERT_EQ(hit.object, fret)
            << "string " << s << " fret " << fret->name() << " at x " << cameraX;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 6 * 10);
}

// Just left of a fret wire as drawn is the fret that the wire ends, just right of it the next
// one, on every string's drawn line: at two zooms, across the pan and on two screen shapes.
TEST(ScenePickTest, ThePickedFretIsTheFretDrawnUnderThePointer) {
  struct Case {
    int w, h;
    float guitarScale;
  };
  int checked = 0;
  for (Case c :
       {Case{1280, 720, 1.0f}, Case{1280, 720, 0.5f}, Case{800, 480, 1.0f}, Case{800, 480, 2.0f}}) {
    GuitarScene scene(c.w, c.h, fakeTextures());
    scene.rig().viewControls->setActive(false);
    scene.rig().strip->setActive(false);
    scene.rig().chords->setActive(false);
    Vec3 reference = fitBackdrop(scene, static_cast<float>(c.w), static_cast<float>(c.h));
    SceneNode& guitar = *scene.guitar().guitar;
    guitar.setLocalScale({reference.x / c.guitarScale, reference.y, reference.z});
    auto screenAt = [&](float x, float y, float z) {
      glm::vec4 world = guitar.worldMatrix() * glm::vec4(x, y, z, 1.0f);
      return scene.camera().worldToScreenPoint({world.x, world.y, world.z});
    };
    for (float cameraX : {-44.0f, -10.0f, 20.0f, 41.0f}) {
      scene.camera().setPosition({cameraX / c.guitarScale, 0, 0});
      for (int s = 1; s <= 6; ++s) {
        const auto& frets = scene.guitar().fretColliders[s];
        for (int wire = 0; wire < layout::kFretCount; ++wire) {
          float x = screenAt(layout::fretWireX(wire), 0, 0).x;
          float y = screenAt(layout::fretWireX(wire), stringY(s), -layout::kStringLift).y;
          if (x < 3 || x > static_cast<float>(c.w) - 3) continue;
          std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + " scale " +
                              std::to_string(c.guitarScale) + " view " + std::to_string(cameraX) +
                              " string " + std::to_string(s) + " wire " + std::to_string(wire);
          EXPECT_EQ(scene.picker().pick({x - 2, y}).object, frets[wire]) << where << " left";
          EXPECT_EQ(scene.picker().pick({x + 2, y}).object, frets[wire + 1]) << where << " right";
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 300);
}

// Each capo sits in its own fret, just behind the fret wire, hidden until the controller shows
// it; a shown capo takes no picks from the frets around it.
TEST_F(SceneTest, CapoBarsSitBehindTheirFretWiresAndLetPicksThrough) {
  SceneHandles script;
  scene.assignTo(script);
  ASSERT_EQ(script.capoBars.size(), 13u);
  for (int k = 1; k <= 12; ++k) {
    SceneObject& bar = *script.capoBars[k];
    EXPECT_FALSE(bar.activeSelf()) << k;
    float x = bar.localPosition().x;
    EXPECT_GT(x, layout::fretWireX(k - 1)) << k;
    EXPECT_LT(x, layout::fretWireX(k)) << k;
    EXPECT_GT(x, 0.5f * (layout::fretWireX(k - 1) + layout::fretWireX(k))) << k;
  }
  scene.rig().viewControls->setActive(false);
  script.capoBars[5]->setActive(true);
  scene.camera().setPosition({-30, 0, 0});
  for (int f : {4, 5, 6}) {
    SceneNode* fret = scene.guitar().fretColliders[1][f];
    EXPECT_EQ(scene.picker().pick(screenOf(scene, *fret)).object, fret) << "fret " << f;
  }
}

TEST_F(SceneTest, StringsLineUpWithTheirRowsOfNoteLabels) {
  for (int s = 1; s <= 6; ++s) {
    float labelCentre = 720.0f * (1.0f - layout::labelRowCentre(s));
    Vec2 fret = screenOf(scene, *scene.guitar().fretColliders[s][3]);
    EXPECT_NEAR(fret.y, labelCentre, 1.0f) << "string " << s;
    scene.rig().strip->setActive(true);
    PickHit strip = scene.picker().pick({0.08f * 1280, labelCentre});
    EXPECT_EQ(strip.object, scene.rig().stripColliders[s]);
  }
}

TEST_F(SceneTest, HiddenParentsHideTheirChildrenFromPicks) {
  scene.rig().chords->setActive(true);
  // A tile of the rhythm grid: slot s at ((j + 0.94) 0.169 W, (i + 0.9) 0.17 H, 0.16 W, 0.15 H).
  for (int slot : {0, 7, 24}) {
    int i = slot / 5, j = slot % 5;
    float x = ((j + 0.94f) * 0.169f + 0.08f) * 1280, yTop = ((i + 0.9f) * 0.17f + 0.075f) * 720;
    PickHit hit = scene.picker().pick({x, 720 - yTop});
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->tag(), "Player");
    EXPECT_EQ(hit.object->name(), std::to_string(slot + 1));
  }
  scene.rig().chords->setActive(false);
  PickHit below = scene.picker().pick({(0.94f * 0.169f + 0.08f) * 1280, 720 - 0.2f * 720});
  ASSERT_NE(below.object, nullptr);
  EXPECT_NE(below.object->tag(), "Player");
  EXPECT_TRUE(scene.rig().chordButtons[1]->activeSelf());
  EXPECT_FALSE(scene.rig().chordButtons[1]->activeInHierarchy());
}

TEST(SceneNodeTest, WorldAndLocalTransformsComposeThroughTheHierarchy) {
  SceneNode parent("parent", "Untagged"), child("child", "Untagged");
  child.setParent(&parent);
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalScale({2, 2, 2});
  child.setLocalPosition({1, 1, 0});
  Vec3 world = child.position();
  EXPECT_FLOAT_EQ(world.x, 12);
  EXPECT_FLOAT_EQ(world.y, 2);
  child.setPosition({14, 0, 0});
  EXPECT_NEAR(child.localPosition().x, 2, 1e-5);
  EXPECT_NEAR(child.localPosition().y, 0, 1e-5);
}

// Euler angles apply Z first, then X, then Y.
TEST(SceneNodeTest, EulerAnglesTurnZThenXThenY) {
  struct Case {
    Vec3 degrees;
    glm::vec3 input, expected;
  };
  const Case cases[] = {
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SceneNode node("n", "Untagged");
    node.setLocalEulerAngles(c.degrees);
    glm::vec3 out = glm::vec3(node.localMatrix() * glm::vec4(c.input, 0));
    EXPECT_NEAR(glm::distance(out, c.expected), 0, 1e-5)
        << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z;
  }
}

// The backdrop fitted to the screen gives the reference scale: 1 at 16:9, and x shrinking with
// the screen's aspect elsewhere; the frame's travel then spans the scroller band.
TEST(SceneFitTest, BackdropMeasuresAUnitReferenceScale) {
  struct Case {
    int w, h;
    float expectedX;
  };
  for (Case c : {Case{1280, 720, 1.0f}, Case{800, 480, 0.9375f}}) {
    GuitarScene scene(c.w, c.h, fakeTextures());
    Vec3 scale = fitBackdrop(scene, static_cast<float>(c.w), static_cast<float>(c.h));
    EXPECT_NEAR(scale.x, c.expectedX, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(scale.y, 1.0f, 1e-3);
    SceneNode& mini = *scene.rig().miniGuitar;
    mini.setLocalScale(scale);
    for (auto [local, fraction] : {std::pair{-5.2f, 0.195f}, std::pair{5.1f, 0.805f}}) {
      scene.rig().miniScreen->setLocalPosition({local, 0, 0});
      Vec2 p = screenOf(scene, *scene.rig().miniScreen);
      EXPECT_NEAR(p.x, fraction * static_cast<float>(c.w), 1.5f) << c.w << " frame at " << local;
    }
  }
}

TEST_F(SceneTest, MidiMarkersSitOverTheFretTheyShowAndHideOffTheNeck) {
  NeckMarkers& markers = scene.midiMarkers();
  for (int s = 1; s <= 6; ++s) EXPECT_FALSE(markers.marker(s)->activeInHierarchy());
  // The view over fret 7, as the neck scroller would place it.
  scene.camera().setPosition({scene.guitar().fretColliders[6][7]->position().x, 0, 0});
  markers.show(6, 7);
  const SceneNode& marker = *markers.marker(6);
  ASSERT_TRUE(marker.activeInHierarchy());
  Vec2 shown = screenOf(scene, marker);
  Vec2 fret = screenOf(scene, *scene.guitar().fretColliders[6][7]);
  EXPECT_NEAR(shown.x, fret.x, 2.0f);
  EXPECT_NEAR(shown.y, fret.y, 12.0f);
  markers.show(6, -1);
  EXPECT_FALSE(marker.activeInHierarchy());
  markers.show(6, 24);  // no such fret
  EXPECT_FALSE(marker.activeInHierarchy());
}

}  // namespace
}  // namespace plectrum::desktop
