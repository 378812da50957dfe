// Ray against box: the ray goes into each node's own space, where its collider is an
// axis-aligned box, and the slab test gives the distance along the world ray.
#include "desktop/scene/scene_picker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace plectrum::desktop {

namespace {

std::optional<float> hitDistance(const SceneNode& node, glm::vec3 origin, glm::vec3 direction) {
  glm::mat4 world = node.worldMatrix();
  if (std::abs(glm::determinant(world)) < 1e-12f) return std::nullopt;  // scaled flat: no hit
  glm::mat4 toLocal = glm::inverse(world);
  glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
  glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
  const BoxCollider& box = *node.collider();
  glm::vec3 lo = box.centre - 0.5f * box.size, hi = box.centre + 0.5f * box.size;
  float nearT = 0.0f, farT = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
    nearT = std::max(nearT, std::min(t1, t2));
    farT = std::min(farT, std::max(t1, t2));
    if (nearT > farT) return std::nullopt;
  }
  return nearT;
}

}  // namespace

PickHit ScenePicker::pick(Vec2 screenPoint) {
  glm::vec3 origin, direction;
  camera_.ray({screenPoint.x, screenPoint.y, 1.0f}, origin, direction);
  PickHit best;
  float bestDistance = std::numeric_limits<float>::max();
  for (SceneNode* node : colliders_) {
    if (!node->activeInHierarchy()) continue;
    std::optional<float> distance = hitDistance(*node, origin, direction);
    if (distance && *distance < bestDistance) {
      bestDistance = *distance;
      best = {node, true};
    }
  }
  return best;
}

// Screen points count from the bottom left through pixel centres, the menus' from the top left.
bool ScenePicker::menuControlAt(Vec2 screenPoint) {
  if (!controlAt_) return false;
  return controlAt_(
      {screenPoint.x - 0.5f, static_cast<float>(camera_.screenHeight()) - screenPoint.y - 0.5f});
}

}  // namespace plectrum::desktop
