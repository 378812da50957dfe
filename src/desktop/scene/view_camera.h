// The main camera: a perspective view that looks along +z with x to the right and y up, from
// the position of its scene node (the node's children move with it). Screen points are pixels
// from the bottom left corner; their z is the distance in front of the camera.
#pragma once

#include <glm/glm.hpp>

#include "desktop/scene/scene_node.h"
#include "platform/scene.h"

namespace plectrum::desktop {

class PerspectiveCamera : public Camera {
 public:
  PerspectiveCamera(SceneNode& node, int screenWidth, int screenHeight);

  Vec3 screenToWorldPoint(Vec3 screenPoint) const override;
  Vec3 worldToScreenPoint(Vec3 worldPoint) const override;
  Vec3 localPosition() const override { return node_.localPosition(); }
  void setLocalPosition(Vec3 position) override { node_.setLocalPosition(position); }
  Vec3 position() const override { return node_.position(); }
  void setPosition(Vec3 position) override { node_.setPosition(position); }
  void setMirrored(bool mirrored) override { mirrored_ = mirrored; }
  bool mirrored() const { return mirrored_; }

  // The ray through a screen point: origin at the camera, unit direction.
  void ray(Vec3 screenPoint, glm::vec3& origin, glm::vec3& direction) const;

  int screenHeight() const { return height_; }
  // The window took a new size: the view keeps its height and takes the new shape.
  void resize(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
  }

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

 private:
  float aspect() const;

  SceneNode& node_;
  int width_;
  int height_;
  bool mirrored_ = false;
};

}  // namespace plectrum::desktop
