// Picking: the ray from the camera through a screen point against the box colliders of every
// active node; the nearest hit wins. The menus say where their controls cover the scene.
#pragma once

#include <functional>
#include <vector>

#include "desktop/scene/scene_node.h"
#include "desktop/scene/view_camera.h"
#include "platform/picking.h"

namespace plectrum::desktop {

class ScenePicker : public Picker {
 public:
  explicit ScenePicker(const PerspectiveCamera& camera) : camera_(camera) {}

  // The nodes with colliders that picks test.
  void setTargets(std::vector<SceneNode*> colliders) { colliders_ = std::move(colliders); }
  const std::vector<SceneNode*>& targets() const { return colliders_; }

  // Says whether a menu control was drawn at a point in pixels from the top left.
  void setMenuControls(std::function<bool(Vec2)> controlAt) { controlAt_ = std::move(controlAt); }

  PickHit pick(Vec2 screenPoint) override;
  bool menuControlAt(Vec2 screenPoint) override;

 private:
  const PerspectiveCamera& camera_;
  std::vector<SceneNode*> colliders_;
  std::function<bool(Vec2)> controlAt_;
};

}  // namespace plectrum::desktop
