// The guitar's body: an acoustic figure of eight behind the end of the fretboard, with its
// rim, sound hole, rosette and bridge.
#include <algorithm>
#include <cmath>

#include "desktop/scene/guitar_model.h"
#include "desktop/scene/scene_layout.h"

namespace plectrum::desktop {

namespace {

constexpr float kBodyLeft = 30.0f;
constexpr float kBodyLength = 62.0f;
constexpr float kBodyFace = 0.6f;  // behind the fretboard's face
constexpr float kBodyDepth = 4.0f;

// Half the body's width at u = 0 (neck end) .. 1 (tail): two bouts joined at a waist.
float halfWidth(float u) {
  auto bout = [u](float centre, float reach, float radius) {
    float k = (u - centre) / reach;
    return radius * std::sqrt(std::max(0.0f, 1.0f - k * k));
  };
  float upper = bout(0.25f, 0.27f, 16.0f), lower = bout(0.67f, 0.33f, 21.0f);
  const float k = 0.6f;  // smooth maximum: rounds the waist
  float m = std::max(upper, lower);
  return m + std::log(std::exp(k * (upper - m)) + std::exp(k * (lower - m))) / k;
}

std::vector<glm::vec2> bodyOutline(float centreY) {
  const int samples = 48;
  std::vector<glm::vec2> outline;
  auto along = [](int i) { return 0.5f - 0.5f * std::cos(3.14159265f * i / samples); };
  for (int i = 0; i <= samples; ++i) {
    float u = along(i);
    outline.push_back({kBodyLeft + u * kBodyLength, centreY + halfWidth(u)});
  }
  for (int i = samples - 1; i >= 1; --i) {
    float u = along(i);
    outline.push_back({kBodyLeft + u * kBodyLength, centreY - halfWidth(u)});
  }
  return outline;
}

}  // namespace

void buildGuitarBody(SceneBuilder& b, GuitarModel& m) {
  float centreY = 0.5f * (stringY(1) + stringY(6));
  std::vector<glm::vec2> outline = bodyOutline(centreY);
  m.body = &b.part("body", m.guitar, b.graph().addMesh(makeOutlineFace(outline)), {0, 0, kBodyFace},
                   glm::vec3(1), skinned(1.0f));
  m.side = &b.part("side", m.guitar, b.graph().addMesh(makeOutlineRim(outline, kBodyDepth)),
                   {0, 0, kBodyFace}, glm::vec3(1), skinned(0.6f));

  float holeX = 53.5f;
  const MeshData* ring = b.graph().addMesh(makeRing(0.8f, 48));
  b.part("rosette", m.guitar, ring, {holeX, centreY, kBodyFace - 0.01f}, {14.0f, 14.0f, 1.0f},
         plain({0.25f, 0.14f, 0.07f}));
  b.part("soundHole", m.guitar, b.meshes().disc, {holeX, centreY, kBodyFace - 0.005f},
         {10.6f, 10.6f, 1.0f}, plain({0.03f, 0.02f, 0.02f}, false));
  float bridgeX = 75.0f;
  b.box("bridge", m.guitar, {bridgeX - 1.2f, centreY - 7.0f, 0.1f},
        {bridgeX + 1.6f, centreY + 7.0f, kBodyFace}, plain({0.16f, 0.09f, 0.05f}));
  b.box("saddle", m.guitar, {bridgeX - 0.5f, centreY - 5.6f, -0.4f},
        {bridgeX - 0.1f, centreY + 5.6f, 0.1f}, plain({0.92f, 0.9f, 0.82f}));
}

}  // namespace plectrum::desktop
