// Scene drawing, and the test that tells a picture that changed from one that did not.
#include "desktop/render/scene_renderer.h"

#include <algorithm>
#include <cstddef>

namespace plectrum::desktop {

namespace {

// About a fifth of a millisecond of software-rendered draws between two calls of `between`.
constexpr std::size_t kDrawsBetweenCalls = 16;

// Walks the tree depth first, multiplying each node's matrix onto its parent's. An inactive node
// hides everything below it, while an active one without a mesh still passes its transform on.
void collect(const SceneNode& node, const glm::mat4& parent, const glm::vec3& eye,
             SceneRenderer::DrawLists& lists) {
  if (!node.activeSelf()) return;
  glm::mat4 world = parent * node.localMatrix();
  if (node.mesh()) {
    // Only the z distance of the node's origin counts, with larger z taken as farther: an eye at z
    // -10 and a node at z 5 give 15.
    float depth = glm::vec3(world[3]).z - eye.z;
    lists[static_cast<int>(node.material().layer)].push_back({&node, world, depth});
  }
  for (const SceneNode* child : node.children()) collect(*child, world, eye, lists);
}

}  // namespace

SceneRenderer::SceneRenderer(const TextureStore& textures) : textures_(textures) {}

SceneRenderer::~SceneRenderer() {
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
}

// Uploads a mesh the first time it is drawn and finds it by its address afterwards, so a MeshData
// must keep its address and contents while the renderer lives. The returned reference survives
// later insertions, as unordered_map never moves its elements.
const SceneRenderer::GpuMesh& SceneRenderer::gpuMesh(const MeshData& mesh) {
  auto found = meshes_.find(&mesh);
  if (found != meshes_.end()) return found->second;
  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indexBuffer);
  // The vertex array records this index buffer binding, so it must be bound first; drawItem() then
  // binds nothing but the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  return meshes_.emplace(&mesh, gpu).first->second;
}

void SceneRenderer::drawItem(const Shown& item) {
  const GpuMesh& gpu = gpuMesh(*item.mesh);
  shader_.setModel(item.world);
  shader_.setMaterial(item.tint, item.lit);
  glBindTexture(GL_TEXTURE_2D, item.texture);
  glBindVertexArray(gpu.vertexArray);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::drawList(const std::vector<Shown>& items,
                             const std::function<void()>& between) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    drawItem(items[i]);
    // The count starts anew with each list: 40 items give calls after the 16th and the 32nd, and a
    // list of 15 gives none.
    if (between && (i + 1) % kDrawsBetweenCalls == 0) between();
  }
}

// The meshes and the textures never change once made, so a draw is told by which of them it
// uses, where, and in what colour; the shader's lighting by the view and the eye. The picture
// is drawn from this description, so input served while it is drawn cannot make the two differ.
void SceneRenderer::describe(Picture& picture) const {
  for (int layer = 0; layer < static_cast<int>(lists_.size()); ++layer) {
    std::vector<Shown>& shown = picture.layers[layer];
    shown.clear();
    // The order of the list is kept, so the same parts in another order make a different picture.
    for (const DrawItem& item : lists_[layer]) {
      const Material& material = item.node->material();
      shown.push_back({item.node->mesh(), item.world, textures_.glTexture(material.texture),
                       material.tint, material.lit});
    }
  }
}

bool SceneRenderer::update(const SceneGraph& graph, const PerspectiveCamera& camera, int width,
                           int height) {
  glm::vec3 eye = toGlm(camera.position());
  for (auto& list : lists_) list.clear();
  for (const SceneNode* root : graph.roots()) collect(*root, glm::mat4(1.0f), eye, lists_);
  auto& transparent = lists_[static_cast<int>(RenderLayer::Transparent)];
  // Stable, so parts at equal depth keep the order of the graph from frame to frame; a swap among
  // them would make an unchanged scene compare as changed. The other lists need no sorting here,
  // as they are drawn in graph order.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  collected_.width = width;
  collected_.height = height;
  collected_.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  collected_.eye = eye;
  describe(collected_);
  return !layerCurrent_ || !(collected_ == inLayer_);
}

// Works from what the last update() collected, so that call has to come first in a frame.
void SceneRenderer::draw(const std::function<void()>& between) {
  if (layerCurrent_ && collected_ == inLayer_) {
    layer_.copyToWindow();
    return;
  }
  bool inLayer = layer_.bindForDrawing(collected_.width, collected_.height);
  // The flip belongs to the layer alone, because its copy turns the picture back; drawn straight
  // into the window, the picture stays upright.
  drawPicture(inLayer ? SceneLayer::upsideDown() : glm::mat4(1.0f), between);
  ++pictures_;
  // Without a usable layer this stays false, so update() keeps returning true and each draw()
  // paints the whole scene into the window.
  layerCurrent_ = inLayer;
  if (!inLayer) return;
  inLayer_ = collected_;
  layer_.copyToWindow();
}

void SceneRenderer::drawPicture(const glm::mat4& orientation,
                                const std::function<void()>& between) {
  glViewport(0, 0, collected_.width, collected_.height);
  glClearColor(0.02f, 0.02f, 0.03f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear comes first, so with a shader that failed to build the scene is a plain dark area
  // and not leftover pixels.
  if (!valid()) return;

  // Multiplied on the left, the orientation acts after the projection and flips y in clip space.
  shader_.use(orientation * collected_.viewProjection, collected_.eye);
  glActiveTexture(GL_TEXTURE0);
  // The flip reverses the winding of the triangles, so culling by facing would drop different
  // sides in the layer than in the window.
  glDisable(GL_CULL_FACE);
  // The backdrop neither tests nor writes depth, so whatever is drawn later covers it, however
  // near it lies.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  drawList(collected_.layers[static_cast<int>(RenderLayer::Background)], between);
  glEnable(GL_DEPTH_TEST);
  // With LEQUAL, a part at exactly the same depth as an earlier one is drawn over it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  drawList(collected_.layers[static_cast<int>(RenderLayer::Opaque)], between);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through parts are still hidden by nearer solid ones, but leave no depth that would cut off
  // another see-through part drawn later.
  glDepthMask(GL_FALSE);
  drawList(collected_.layers[static_cast<int>(RenderLayer::Transparent)], between);
  // glClear obeys the depth mask, so left off it would keep the next picture's depth from being
  // cleared.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace plectrum::desktop
