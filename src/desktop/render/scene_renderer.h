// Draws the scene from the main camera: the backdrop first, then the solid parts with depth,
// then the see-through ones from back to front with alpha blending.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/render/shader_program.h"
#include "desktop/render/texture_store.h"
#include "desktop/scene/scene_graph.h"
#include "desktop/scene/view_camera.h"

namespace plectrum::desktop {

class SceneRenderer {
 public:
  explicit SceneRenderer(const TextureStore& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool valid() const { return shader_.valid(); }
  const std::string& error() const { return shader_.error(); }

  struct DrawItem {
    const SceneNode* node;
    glm::mat4 world;
    float depth;  // along the view, for sorting the see-through parts
  };
  using DrawLists = std::array<std::vector<DrawItem>, 3>;  // by render layer

  // `between` runs after every few draws: under a software renderer each draw costs the
  // calling thread real time, and the program serves input there.
  void draw(const SceneGraph& graph, const PerspectiveCamera& camera, int width, int height,
            const std::function<void()>& between = {});

 private:
  struct GpuMesh {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
  };

  const GpuMesh& gpuMesh(const MeshData& mesh);
  void drawItem(const DrawItem& item);
  void drawList(const std::vector<DrawItem>& items, const std::function<void()>& between);

  const TextureStore& textures_;
  ShaderProgram shader_;
  std::unordered_map<const MeshData*, GpuMesh> meshes_;
  DrawLists lists_;  // refilled every frame; kept so their storage is reused
};

}  // namespace plectrum::desktop
