// Ray picking from the main camera through a screen point, and what the menus cover.
#pragma once

#include "platform/scene.h"
#include "platform/types.h"

namespace plectrum {

struct PickHit {
  SceneObject* object = nullptr;  // nullptr: the ray hit nothing
  bool hasCollider = false;
};

class Picker {
 public:
  virtual ~Picker() = default;
  // screenPoint in pixels from the bottom left corner. Only active objects with colliders count.
  virtual PickHit pick(Vec2 screenPoint) = 0;
  // Whether a menu control that takes the mouse (a button, a text field, a scroll bar) is drawn
  // over the scene at this point, as the screen showed it last.
  virtual bool menuControlAt(Vec2 screenPoint) = 0;
};

}  // namespace plectrum
