// Scene objects and the camera as the controller sees them. The platform owns them; the
// controller only moves, scales, shows, hides and textures them.
#pragma once

#include <string>

#include "platform/audio_voice.h"
#include "platform/types.h"

namespace plectrum {

class SceneObject {
 public:
  virtual ~SceneObject() = default;

  virtual const std::string& name() const = 0;
  virtual const std::string& tag() const = 0;

  // Own flag; an object is seen (drawn, picked) only while it and all its parents are active.
  virtual void setActive(bool active) = 0;
  virtual bool activeSelf() const = 0;
  virtual bool activeInHierarchy() const = 0;

  virtual Vec3 localPosition() const = 0;
  virtual void setLocalPosition(Vec3 position) = 0;
  virtual Vec3 position() const = 0;  // world space
  virtual void setPosition(Vec3 position) = 0;
  virtual Vec3 localScale() const = 0;
  virtual void setLocalScale(Vec3 scale) = 0;
  virtual void setLocalEulerAngles(Vec3 degrees) = 0;

  // The renderer's world bounds and its material's main texture.
  virtual Bounds rendererBounds() const = 0;
  virtual void setMainTexture(Texture texture) = 0;

  // The object's audio source, or nullptr when it has none.
  virtual AudioVoice* audioVoice() = 0;
};

// Screen points are in pixels from the bottom left corner; z is the distance in front of the
// camera in world units.
class Camera {
 public:
  virtual ~Camera() = default;
  virtual Vec3 screenToWorldPoint(Vec3 screenPoint) const = 0;
  virtual Vec3 worldToScreenPoint(Vec3 worldPoint) const = 0;
  virtual Vec3 localPosition() const = 0;
  virtual void setLocalPosition(Vec3 position) = 0;
  virtual Vec3 position() const = 0;
  virtual void setPosition(Vec3 position) = 0;
  // Draws the view mirrored left to right, as a left-handed player sees the guitar. The
  // conversions above and picks keep to the unmirrored view.
  virtual void setMirrored(bool mirrored) = 0;
};

}  // namespace plectrum
