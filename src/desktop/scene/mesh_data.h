// Meshes as plain vertex and index lists, built in code: boxes, quads, discs, cylinders and
// extruded outlines. The scene keeps them on the CPU (for bounds and tests); the renderer
// uploads them.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plectrum::desktop {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;  // v = 0 is the top row of a texture
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};

  void computeBounds();
};

// A box from -0.5 to 0.5 on every axis; each face shows the whole texture.
MeshData makeBox();
// A quad from -0.5 to 0.5 in x and y at z = 0, facing the camera (-z).
MeshData makeQuad();
// A rounded rectangle of the given size at z = 0, facing the camera; the texture spans it.
MeshData makeRoundedQuad(float width, float height, float cornerRadius);
// A disc of diameter 1 at z = 0, facing the camera.
MeshData makeDisc(int segments);
// A ring of outer diameter 1 and the given inner diameter, facing the camera.
MeshData makeRing(float innerDiameter, int segments);
// A cylinder along x from -0.5 to 0.5, diameter 1.
MeshData makeCylinderX(int segments);
// A cylinder along z from -0.5 to 0.5, diameter 1, capped at the front.
MeshData makeCylinderZ(int segments);
// The face (front = true, at z = 0, facing -z) or the rim (z from 0 to depth) of a closed
// outline that is star-shaped around its first point's centroid. Texture coordinates map the
// outline's bounding box.
MeshData makeOutlineFace(const std::vector<glm::vec2>& outline);
MeshData makeOutlineRim(const std::vector<glm::vec2>& outline, float depth);

}  // namespace plectrum::desktop
