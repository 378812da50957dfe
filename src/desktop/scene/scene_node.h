// One object of the 3D scene: a name and a tag, an active flag that hides its children too, a
// local transform under its parent, and optionally a mesh with a material, a box collider for
// picking and an audio voice.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "desktop/scene/mesh_data.h"
#include "platform/scene.h"

namespace plectrum::desktop {

// Background: drawn first, behind everything. Transparent: alpha-blended after the rest.
enum class RenderLayer { Background, Opaque, Transparent };

struct Material {
  Texture texture;       // none: plain colour
  glm::vec4 tint{1.0f};  // multiplies the texture
  bool lit = true;       // false: the colour as it is, for pictures and UI
  RenderLayer layer = RenderLayer::Opaque;
};

// An axis-aligned box in the node's own space.
struct BoxCollider {
  glm::vec3 centre{0.0f};
  glm::vec3 size{1.0f};
};

class SceneNode : public SceneObject {
 public:
  SceneNode(std::string name, std::string tag);
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;
  ~SceneNode() override;

  // Keeps the local transform; nullptr makes it a root.
  void setParent(SceneNode* parent);
  SceneNode* parent() const { return parent_; }
  const std::vector<SceneNode*>& children() const { return children_; }

  const std::string& name() const override { return name_; }
  const std::string& tag() const override { return tag_; }
  void setActive(bool active) override { active_ = active; }
  bool activeSelf() const override { return active_; }
  bool activeInHierarchy() const override;

  Vec3 localPosition() const override;
  void setLocalPosition(Vec3 position) override;
  Vec3 position() const override;
  void setPosition(Vec3 position) override;
  Vec3 localScale() const override;
  void setLocalScale(Vec3 scale) override;
  void setLocalEulerAngles(Vec3 degrees) override;

  Bounds rendererBounds() const override;
  void setMainTexture(Texture texture) override { material_.texture = texture; }
  Texture mainTexture() const { return material_.texture; }
  AudioVoice* audioVoice() override { return voice_; }

  // Rotation order as in the engine the controller was written for: Z, then X, then Y.
  const glm::mat4& localMatrix() const { return local_; }
  glm::mat4 worldMatrix() const;

  void setMesh(const MeshData* mesh) { mesh_ = mesh; }
  const MeshData* mesh() const { return mesh_; }
  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void setCollider(BoxCollider collider) { collider_ = collider; }
  const std::optional<BoxCollider>& collider() const { return collider_; }
  void setAudioVoice(AudioVoice* voice) { voice_ = voice; }

 private:
  void updateLocalMatrix();

  std::string name_;
  std::string tag_;
  SceneNode* parent_ = nullptr;
  std::vector<SceneNode*> children_;
  bool active_ = true;
  glm::vec3 position_{0.0f};
  glm::vec3 scale_{1.0f};
  glm::vec3 euler_{0.0f};
  glm::mat4 local_{1.0f};  // of the three above, remade when one changes: frames and picks read it
  const MeshData* mesh_ = nullptr;
  Material material_;
  std::optional<BoxCollider> collider_;
  AudioVoice* voice_ = nullptr;
};

inline glm::vec3 toGlm(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 fromGlm(glm::vec3 v) {
  return {v.x, v.y, v.z};
}

}  // namespace plectrum::desktop
