// Scene drawing.
#include "desktop/render/scene_renderer.h"

#include <algorithm>
#include <cstddef>

namespace plectrum::desktop {

namespace {

// About a fifth of a millisecond of software-rendered draws between two calls of `between`.
constexpr std::size_t kDrawsBetweenCalls = 16;

// Walks the subtree depth first and files each node that has a mesh under its material's layer. An
// inactive node hides all its descendants too. The items keep plain pointers to the nodes, so the
// nodes must outlive the drawing of the lists.
void collect(const SceneNode& node, const glm::mat4& parent, const glm::vec3& eye,
             SceneRenderer::DrawLists& lists) {
  if (!node.activeSelf()) return;
  glm::mat4 world = parent * node.localMatrix();
  if (node.mesh()) {
    // Depth is the difference along world z from the eye to the node's origin, not a true
    // distance: an origin at z 5 seen from z -10 gives 15.
    float depth = glm::vec3(world[3]).z - eye.z;
    lists[static_cast<int>(node.material().layer)].push_back({&node, world, depth});
  }
  for (const SceneNode* child : node.children()) collect(*child, world, eye, lists);
}

}  // namespace

SceneRenderer::SceneRenderer(const TextureStore& textures) : textures_(textures) {}

SceneRenderer::~SceneRenderer() {
  // Deleting GL objects needs the context still current, so the renderer must be destroyed before
  // it.
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
}

// Uploads a mesh the first time it is drawn and afterwards finds it by its address. A change to
// the vertices or indices after that does not reach the GPU.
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
  // The bound vertex array records this binding, so drawItem() binds only the vertex array before
  // an indexed draw.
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
  // References into an unordered_map survive later insertions, so the result stays good while
  // other meshes are added.
  return meshes_.emplace(&mesh, gpu).first->second;
}

// Relies on draw() having made the shader current and texture unit 0 active; the uniforms and the
// texture go to whatever is current.
void SceneRenderer::drawItem(const DrawItem& item) {
  const Material& material = item.node->material();
  const GpuMesh& gpu = gpuMesh(*item.node->mesh());
  shader_.setModel(item.world);
  shader_.setMaterial(material.tint, material.lit);
  glBindTexture(GL_TEXTURE_2D, textures_.glTexture(material.texture));
  glBindVertexArray(gpu.vertexArray);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::drawList(const std::vector<DrawItem>& items,
                             const std::function<void()>& between) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    drawItem(items[i]);
    // With 40 items this runs after the 16th and the 32nd. The count starts afresh for each list,
    // and an empty `between` is skipped.
    if (between && (i + 1) % kDrawsBetweenCalls == 0) between();
  }
}

void SceneRenderer::draw(const SceneGraph& graph, const PerspectiveCamera& camera, int width,
                         int height, const std::function<void()>& between) {
  glViewport(0, 0, width, height);
  glClearColor(0.02f, 0.02f, 0.03f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a working shader the frame is still cleared, so the window shows the plain background
  // colour.
  if (!valid()) return;

  glm::vec3 eye = toGlm(camera.position());
  for (auto& list : lists_) list.clear();
  for (const SceneNode* root : graph.roots()) collect(*root, glm::mat4(1.0f), eye, lists_);
  auto& transparent = lists_[static_cast<int>(RenderLayer::Transparent)];
  // Larger depth comes first, so nearer parts blend over farther ones. The stable sort keeps parts
  // of equal depth in graph order, which stops them swapping places from frame to frame.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

  shader_.use(camera.projectionMatrix() * camera.viewMatrix(), eye);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  // The backdrop neither tests nor writes depth: its parts cover one another in graph order, and
  // whatever is drawn later can cover them at any depth.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  drawList(lists_[static_cast<int>(RenderLayer::Background)], between);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a part lying exactly on an earlier one still show.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  drawList(lists_[static_cast<int>(RenderLayer::Opaque)], between);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through parts are still hidden by solid ones in front, but leave no depth of their own
  // that could reject another see-through part.
  glDepthMask(GL_FALSE);
  drawList(transparent, between);
  // glClear() obeys the depth mask, so leaving it off would keep this frame's depths into the next
  // one.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace plectrum::desktop
