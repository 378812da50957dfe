// Scene node transforms and hierarchy.
#include "desktop/scene/scene_node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace plectrum::desktop {

SceneNode::SceneNode(std::string name, std::string tag)
    : name_(std::move(name)), tag_(std::move(tag)) {}

SceneNode::~SceneNode() {
  // Leaves the parent's list so that no dangling pointer stays there. Children are not owned: they
  // live on without a parent.
  setParent(nullptr);
  for (SceneNode* child : children_) child->parent_ = nullptr;
}

// Unlinks before linking, so a node is in at most one child list. The new parent must not be the
// node itself or one of its descendants, because worldMatrix() and activeInHierarchy() recurse up
// the chain.
void SceneNode::setParent(SceneNode* parent) {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

bool SceneNode::activeInHierarchy() const {
  return active_ && (parent_ == nullptr || parent_->activeInHierarchy());
}

Vec3 SceneNode::localPosition() const {
  return fromGlm(position_);
}

void SceneNode::setLocalPosition(Vec3 position) {
  position_ = toGlm(position);
  updateLocalMatrix();
}

Vec3 SceneNode::position() const {
  return fromGlm(glm::vec3(worldMatrix()[3]));
}

void SceneNode::setPosition(Vec3 position) {
  glm::vec4 world(toGlm(position), 1.0f);
  // The parent's inverse turns the world point into a local one: under an unrotated parent at x =
  // 10 with scale 2, world x = 14 becomes local 2. A parent scaled to zero on an axis has no
  // inverse.
  position_ = parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * world) : glm::vec3(world);
  updateLocalMatrix();
}

Vec3 SceneNode::localScale() const {
  return fromGlm(scale_);
}

void SceneNode::setLocalScale(Vec3 scale) {
  scale_ = toGlm(scale);
  updateLocalMatrix();
}

void SceneNode::setLocalEulerAngles(Vec3 degrees) {
  euler_ = toGlm(degrees);
  updateLocalMatrix();
}

void SceneNode::updateLocalMatrix() {
  // Each step multiplies on the right, so a point meets them in reverse: scale, the turns about z,
  // x and y, then the move.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position_);
  m = glm::rotate(m, glm::radians(euler_.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(euler_.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(euler_.z), {0, 0, 1});
  local_ = glm::scale(m, scale_);
}

glm::mat4 SceneNode::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * local_ : local_;
}

Bounds SceneNode::rendererBounds() const {
  glm::mat4 world = worldMatrix();
  if (!mesh_) {
    Vec3 at = fromGlm(glm::vec3(world[3]));
    return {at, at};
  }
  glm::vec3 lo(0.0f), hi(0.0f);
  // Rotation can make any corner the extreme one, so all eight are tried. Bits 0, 1 and 2 choose
  // the maximum in x, y and z: corner 5 is max x, min y, max z.
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 local{corner & 1 ? mesh_->boundsMax.x : mesh_->boundsMin.x,
                    corner & 2 ? mesh_->boundsMax.y : mesh_->boundsMin.y,
                    corner & 4 ? mesh_->boundsMax.z : mesh_->boundsMin.z};
    glm::vec3 p = glm::vec3(world * glm::vec4(local, 1.0f));
    // The first corner replaces the starting zeros, which would otherwise stretch the box to the
    // world origin.
    lo = corner == 0 ? p : glm::min(lo, p);
    hi = corner == 0 ? p : glm::max(hi, p);
  }
  return {fromGlm(lo), fromGlm(hi)};
}

}  // namespace plectrum::desktop
