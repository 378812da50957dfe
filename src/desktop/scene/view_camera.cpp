// The camera never turns, so screen and world points convert by similar triangles.
#include "desktop/scene/view_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/scene/scene_layout.h"

namespace plectrum::desktop {

namespace {
using layout::kFieldOfViewY;
using layout::kTanHalfFov;
constexpr float kNear = 0.3f;
constexpr float kFar = 300.0f;
}  // namespace

PerspectiveCamera::PerspectiveCamera(SceneNode& node, int screenWidth, int screenHeight)
    : node_(node), width_(screenWidth), height_(screenHeight) {}

float PerspectiveCamera::aspect() const {
  return static_cast<float>(width_) / static_cast<float>(std::max(height_, 1));
}

Vec3 PerspectiveCamera::screenToWorldPoint(Vec3 p) const {
  float ndcX = 2.0f * p.x / static_cast<float>(width_) - 1.0f;
  float ndcY = 2.0f * p.y / static_cast<float>(height_) - 1.0f;
  glm::vec3 eye = toGlm(position());
  return fromGlm(eye +
                 glm::vec3(ndcX * p.z * kTanHalfFov * aspect(), ndcY * p.z * kTanHalfFov, p.z));
}

Vec3 PerspectiveCamera::worldToScreenPoint(Vec3 p) const {
  glm::vec3 d = toGlm(p) - toGlm(position());
  float depth = std::abs(d.z) < 1e-6f ? 1e-6f : d.z;
  float ndcX = d.x / (depth * kTanHalfFov * aspect());
  float ndcY = d.y / (depth * kTanHalfFov);
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(width_),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(height_), d.z};
}

void PerspectiveCamera::ray(Vec3 screenPoint, glm::vec3& origin, glm::vec3& direction) const {
  origin = toGlm(position());
  glm::vec3 through = toGlm(screenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f}));
  direction = glm::normalize(through - origin);
}

glm::mat4 PerspectiveCamera::viewMatrix() const {
  // OpenGL looks along -z; flipping z turns our +z-forward view into its convention.
  return glm::scale(glm::mat4(1.0f), {1, 1, -1}) *
         glm::translate(glm::mat4(1.0f), -toGlm(position()));
}

// A mirrored view flips x after the projection, so only the picture turns round.
glm::mat4 PerspectiveCamera::projectionMatrix() const {
  glm::mat4 projection = glm::perspective(glm::radians(kFieldOfViewY), aspect(), kNear, kFar);
  if (!mirrored_) return projection;
  return glm::scale(glm::mat4(1.0f), {-1, 1, 1}) * projection;
}

}  // namespace plectrum::desktop
