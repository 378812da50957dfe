// Draws the scene from the main camera: the backdrop first, then the solid parts with depth,
// then the see-through ones from back to front with alpha blending. The picture is kept in a
// layer of its own and drawn again only when something in it moved, showed, hid or changed
// its texture, or the view or the window's size changed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/render/scene_layer.h"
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

  // Collects what the scene shows from the camera at this size; true when that differs from
  // the picture in the layer, which the next draw() then makes anew.
  bool update(const SceneGraph& graph, const PerspectiveCamera& camera, int width, int height);
  // Puts the scene collected by update() in the window's framebuffer, drawing it into the
  // layer first when it changed. `between` runs after every few draws: under a software
  // renderer each draw costs the calling thread real time, and the program serves input there.
  void draw(const std::function<void()>& between = {});
  // How many times the scene has been drawn into the layer.
  long pictures() const { return pictures_; }

 private:
  struct GpuMesh {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
  };
  // All that one draw puts on screen; the list of them with the view makes the picture.
  struct Shown {
    const MeshData* mesh;
    glm::mat4 world;
    GLuint texture;
    glm::vec4 tint;
    bool lit;
    bool operator==(const Shown&) const = default;
  };
  struct Picture {
    int width = 0, height = 0;
    glm::mat4 viewProjection{0.0f};
    glm::vec3 eye{0.0f};
    std::array<std::vector<Shown>, 3> layers;  // by render layer, in drawing order
    bool operator==(const Picture&) const = default;
  };

  const GpuMesh& gpuMesh(const MeshData& mesh);
  void drawItem(const Shown& item);
  void drawList(const std::vector<Shown>& items, const std::function<void()>& between);
  void drawPicture(const glm::mat4& orientation, const std::function<void()>& between);
  void describe(Picture& picture) const;

  const TextureStore& textures_;
  ShaderProgram shader_;
  std::unordered_map<const MeshData*, GpuMesh> meshes_;
  DrawLists lists_;  // refilled every frame; kept so their storage is reused
  SceneLayer layer_;
  Picture collected_, inLayer_;  // what update() found; what the layer holds
  bool layerCurrent_ = false;
  long pictures_ = 0;
};

}  // namespace plectrum::desktop
