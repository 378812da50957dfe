// Helpers for building the scene in code: shared unit meshes and one call that makes a node
// with its mesh, transform and material.
#pragma once

#include <string>

#include "desktop/scene/scene_graph.h"

namespace plectrum::desktop {

struct UnitMeshes {
  const MeshData* box = nullptr;
  const MeshData* quad = nullptr;
  const MeshData* disc = nullptr;
  const MeshData* cylinderX = nullptr;
  const MeshData* cylinderZ = nullptr;
};

class SceneBuilder {
 public:
  explicit SceneBuilder(SceneGraph& graph);

  SceneGraph& graph() { return graph_; }
  const UnitMeshes& meshes() const { return meshes_; }

  // A node with a mesh, placed and scaled under its parent.
  SceneNode& part(const std::string& name, SceneNode* parent, const MeshData* mesh,
                  glm::vec3 position, glm::vec3 scale, Material material,
                  const std::string& tag = "Untagged");
  // A box between two corners, under its parent.
  SceneNode& box(const std::string& name, SceneNode* parent, glm::vec3 from, glm::vec3 to,
                 Material material);
  // An empty node under its parent.
  SceneNode& group(const std::string& name, SceneNode* parent, glm::vec3 position = {});

 private:
  SceneGraph& graph_;
  UnitMeshes meshes_;
};

Material plain(glm::vec3 colour, bool lit = true);
Material picture(Texture texture, glm::vec3 tint = glm::vec3(1.0f));
Material seeThrough(glm::vec4 colour);

}  // namespace plectrum::desktop
