// Scene building helpers.
#include "desktop/scene/scene_builder.h"

namespace plectrum::desktop {

// Adds each unit mesh to the graph once; nodes share these pointers and get their size from their
// scale. The graph is kept by reference, so it must outlive the builder.
SceneBuilder::SceneBuilder(SceneGraph& graph) : graph_(graph) {
  meshes_.box = graph.addMesh(makeBox());
  meshes_.quad = graph.addMesh(makeQuad());
  meshes_.disc = graph.addMesh(makeDisc(32));
  meshes_.cylinderX = graph.addMesh(makeCylinderX(10));
  meshes_.cylinderZ = graph.addMesh(makeCylinderZ(16));
}

SceneNode& SceneBuilder::part(const std::string& name, SceneNode* parent, const MeshData* mesh,
                              glm::vec3 position, glm::vec3 scale, Material material,
                              const std::string& tag) {
  SceneNode& node = graph_.make(name, parent, tag);
  node.setMesh(mesh);
  node.setLocalPosition(fromGlm(position));
  node.setLocalScale(fromGlm(scale));
  node.material() = material;
  return node;
}

SceneNode& SceneBuilder::box(const std::string& name, SceneNode* parent, glm::vec3 from,
                             glm::vec3 to, Material material) {
  // The unit box spans -0.5 to 0.5, so the midpoint places it and the extent scales it: x from 2
  // to 6 gives centre 4 and scale 4. The absolute value lets the corners come in either order.
  return part(name, parent, meshes_.box, 0.5f * (from + to), glm::abs(to - from), material);
}

SceneNode& SceneBuilder::group(const std::string& name, SceneNode* parent, glm::vec3 position) {
  SceneNode& node = graph_.make(name, parent);
  node.setLocalPosition(fromGlm(position));
  return node;
}

Material plain(glm::vec3 colour, bool lit) {
  return {.texture = {}, .tint = glm::vec4(colour, 1.0f), .lit = lit};
}

Material picture(Texture texture, glm::vec3 tint) {
  return {.texture = texture, .tint = glm::vec4(tint, 1.0f), .lit = false};
}

// Takes alpha from the caller and so needs the Transparent layer to blend; plain() and picture()
// fix alpha at 1 and stay Opaque.
Material seeThrough(glm::vec4 colour) {
  return {.texture = {}, .tint = colour, .lit = false, .layer = RenderLayer::Transparent};
}

}  // namespace plectrum::desktop
