// The neck of the guitar: head, pegs, nut, fretboard, frets, inlays, strings and the fret
// colliders.
#include <string>

#include "desktop/scene/guitar_model.h"
#include "desktop/scene/scene_layout.h"
#include "platform/default_tuning.h"

namespace plectrum::desktop {

namespace {

using namespace layout;

constexpr float kHeadEndX = -66.5f;
constexpr float kBridgeX = 75.0f;
constexpr float kEdgeMargin = 0.045f;  // screen heights of fretboard beyond the outer strings

const glm::vec3 kFretSilver{0.78f, 0.78f, 0.74f};
const glm::vec3 kBronze{0.80f, 0.62f, 0.36f};
const glm::vec3 kSteel{0.86f, 0.87f, 0.90f};
const glm::vec3 kPearl{0.93f, 0.91f, 0.84f};

// The string posts stand in a slanting row on the head, the low E's nearest the nut.
float pegX(int stringId) {
  return -49.6f - 0.95f * static_cast<float>(stringId - 1);
}

float boardTop() {
  return designY(labelRowCentre(1) - kEdgeMargin, kGuitarDepth);
}
float boardBottom() {
  return designY(labelRowCentre(6) + kEdgeMargin, kGuitarDepth);
}
float boardCentre() {
  return 0.5f * (boardTop() + boardBottom());
}

void buildHead(SceneBuilder& b, GuitarModel& m) {
  float top = boardTop() + 0.4f, bottom = boardBottom() - 0.4f, mid = boardCentre();
  std::vector<glm::vec2> outline = {
      {kNutX - 0.6f, boardTop()}, {-53.0f, top + 0.5f},    {-62.0f, top + 1.1f},
      {-65.4f, top + 0.4f},       {kHeadEndX, mid},        {-65.4f, bottom - 0.4f},
      {-62.0f, bottom - 1.1f},    {-53.0f, bottom - 0.5f}, {kNutX - 0.6f, boardBottom()}};
  m.head = &b.part("head", m.guitar, b.graph().addMesh(makeOutlineFace(outline)), {0, 0, 0.25f},
                   glm::vec3(1), skinned(0.92f));
  m.headBack = &b.part("headBack", m.guitar, b.graph().addMesh(makeOutlineRim(outline, 0.9f)),
                       {0, 0, 0.25f}, glm::vec3(1), skinned(0.7f));
  for (int s = 1; s <= 6; ++s) {
    b.part("peg" + std::to_string(s), m.guitar, b.meshes().cylinderZ, {pegX(s), stringY(s), -0.1f},
           {0.62f, 0.62f, 0.5f}, plain(kFretSilver));
  }
}

void buildFretboard(SceneBuilder& b, GuitarModel& m) {
  float right = kLastFretX + 2.0f;
  m.fretboard = &b.box("fretboard", m.guitar, {kNutX, boardTop(), 0.0f},
                       {right, boardBottom(), 2.2f}, skinned(0.62f));
  m.nut = &b.box("nut", m.guitar, {kNutX - 0.6f, boardTop(), -kStringLift - 0.05f},
                 {kNutX, boardBottom(), 0.0f}, skinned(1.35f));
  // Binding along both edges, and round fret wires half sunk into the board.
  b.box("bindingTop", m.guitar, {kNutX, boardTop(), -0.01f}, {right, boardTop() - 0.14f, 0.3f},
        plain(kPearl));
  b.box("bindingBottom", m.guitar, {kNutX, boardBottom() + 0.14f, -0.01f},
        {right, boardBottom(), 0.3f}, plain(kPearl));
  SceneNode& frets = b.group("frets", m.guitar);
  float length = boardTop() - boardBottom();
  for (int k = 1; k <= kFretCount; ++k) {
    SceneNode& wire =
        b.part("fret" + std::to_string(k), &frets, b.meshes().cylinderX,
               {fretWireX(k), boardCentre(), 0.0f}, {length, 0.26f, 0.34f}, plain(kFretSilver));
    wire.setLocalEulerAngles({0, 0, 90});
  }
}

void buildInlays(SceneBuilder& b, GuitarModel& m) {
  m.inlays = &b.group("inlays", m.guitar);
  auto dot = [&](int fret, float y) {
    float x = 0.5f * (fretWireX(fret - 1) + fretWireX(fret));
    b.part("inlay" + std::to_string(fret), m.inlays, b.meshes().disc, {x, y, -0.01f},
           {0.9f, 0.9f, 1.0f}, plain(kPearl));
  };
  for (int fret : {3, 5, 7, 9, 15, 17, 19, 21}) dot(fret, 0.5f * (stringY(3) + stringY(4)));
  dot(12, 0.5f * (stringY(2) + stringY(3)));
  dot(12, 0.5f * (stringY(4) + stringY(5)));
}

void buildStrings(SceneBuilder& b, GuitarModel& m) {
  SceneNode& strings = b.group("strings", m.guitar);
  for (int s = 1; s <= 6; ++s) {
    float left = pegX(s);
    float gauge = stringGauge(s);
    float middle = 0.5f * (left + kBridgeX), length = kBridgeX - left;
    b.part("string" + std::to_string(s), &strings, b.meshes().cylinderX,
           {middle, stringY(s), -kStringLift}, {length, gauge, gauge},
           plain(s <= 4 ? kBronze : kSteel));
    // A soft shadow on the board below the string, as from the light at the upper left.
    b.part("stringShadow" + std::to_string(s), &strings, b.meshes().quad,
           {middle, stringY(s) - 0.16f, -0.02f}, {length, gauge * 1.6f, 1.0f},
           seeThrough({0.0f, 0.0f, 0.0f, 0.28f}));
  }
}

// Each collider is a flat rectangle in the board's face, the plane the fret wires are drawn in,
// so the fret a ray meets is the fret drawn under the pointer at any zoom and view position. Its
// row is centred where the string, lifted above the board, shows on screen.
void buildFretColliders(SceneBuilder& b, GuitarModel& m) {
  SceneNode& colliders = b.group("fretColliders", m.guitar);
  float rowHeight = kRowHeight * viewHeight(kGuitarDepth);
  for (int s = 1; s <= 6; ++s) {
    float rowCentre = designY(labelRowCentre(s), kGuitarDepth);
    for (int f = 0; f <= kFretCount; ++f) {
      int number = kDefaultStringOffsets[s] + f;
      SceneNode& zone = b.graph().make(std::to_string(number), &colliders, std::to_string(s));
      float left = fretZoneLeft(f), right = fretZoneRight(f);
      zone.setLocalPosition({0.5f * (left + right), rowCentre, 0.0f});
      zone.setCollider({.centre = {}, .size = {right - left, rowHeight, 0.0f}});
      m.fretColliders[s].push_back(&zone);
    }
  }
}

}  // namespace

float stringY(int stringId) {
  return designY(labelRowCentre(stringId), kGuitarDepth - kStringLift);
}

float stringGauge(int stringId) {
  static constexpr float kGauges[7] = {0, 0.19f, 0.16f, 0.13f, 0.105f, 0.08f, 0.065f};
  return kGauges[stringId];
}

Material skinned(float shade) {
  return plain(glm::vec3(shade));
}

GuitarModel buildGuitar(SceneBuilder& builder, SceneNode* parent) {
  GuitarModel model;
  model.guitar = &builder.group("guitar", parent, {0, 0, kGuitarDepth});
  buildHead(builder, model);
  buildFretboard(builder, model);
  buildInlays(builder, model);
  buildStrings(builder, model);
  buildFretColliders(builder, model);
  buildGuitarBody(builder, model);
  buildCapo(builder, model);
  return model;
}

}  // namespace plectrum::desktop
