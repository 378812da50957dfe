// Node and mesh storage.
#include "desktop/scene/scene_graph.h"

namespace plectrum::desktop {

SceneNode& SceneGraph::make(const std::string& name, SceneNode* parent, const std::string& tag) {
  SceneNode& node = *nodes_.emplace_back(std::make_unique<SceneNode>(name, tag));
  node.setParent(parent);
  if (!parent) roots_.push_back(&node);
  return node;
}

const MeshData* SceneGraph::addMesh(MeshData mesh) {
  // A deque that grows at its end leaves its elements in place, so pointers handed out earlier
  // stay valid.
  return &meshes_.emplace_back(std::move(mesh));
}

// A snapshot in creation order, inactive nodes included; a collider set later needs a new call.
std::vector<SceneNode*> SceneGraph::colliders() const {
  std::vector<SceneNode*> result;
  for (const auto& node : nodes_) {
    if (node->collider()) result.push_back(node.get());
  }
  return result;
}

}  // namespace plectrum::desktop
