// The scene's storage: every node and mesh lives here for the program's life, so the plain
// pointers that the controller, the picker and the renderer keep stay valid.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "desktop/scene/mesh_data.h"
#include "desktop/scene/scene_node.h"

namespace plectrum::desktop {

class SceneGraph {
 public:
  SceneNode& make(const std::string& name, SceneNode* parent = nullptr,
                  const std::string& tag = "Untagged");
  const MeshData* addMesh(MeshData mesh);

  // Nodes made without a parent, in the order they were made; the renderer walks them each frame.
  const std::vector<SceneNode*>& roots() const { return roots_; }
  // Every node that has a collider.
  std::vector<SceneNode*> colliders() const;

 private:
  std::deque<MeshData> meshes_;
  std::deque<std::unique_ptr<SceneNode>> nodes_;
  std::vector<SceneNode*> roots_;
};

}  // namespace plectrum::desktop
