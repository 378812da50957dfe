// Mesh builders. Faces that the camera sees face -z, since the camera looks along +z.
#include "desktop/scene/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace plectrum::desktop {

namespace {

// Builds vertex and index lists for the scene's basic shapes, mostly at unit size so that a node's
// scale sets the real dimensions. Flat shapes with a free outline go through makeOutlineFace,
// which fans triangles round the centroid; tubes, rings and rims are strips of vertex pairs joined
// two triangles at a time. Builders finish by computing the bounds, so code that moves vertices
// afterwards must compute them again.
constexpr float kPi = 3.14159265358979f;

void addQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  // a top left, b top right, c bottom right, d bottom left, as seen from the normal's side
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({a, normal, {0, 0}});
  mesh.vertices.push_back({b, normal, {1, 0}});
  mesh.vertices.push_back({c, normal, {1, 1}});
  mesh.vertices.push_back({d, normal, {0, 1}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The mean of the points, not of the area: closely spaced points pull it towards them. An empty
// outline would divide by zero.
glm::vec2 centroid(const std::vector<glm::vec2>& outline) {
  glm::vec2 sum{0.0f};
  for (glm::vec2 p : outline) sum += p;
  return sum / static_cast<float>(outline.size());
}

}  // namespace

void MeshData::computeBounds() {
  if (vertices.empty()) return;
  // Seeded from a real vertex, so a mesh away from the origin does not get the origin in its
  // bounds. An empty mesh leaves the old bounds as they were.
  boundsMin = boundsMax = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

// Each face has four vertices of its own, 24 in all, because a shared corner could hold only one
// normal and the edges would shade as if rounded.
MeshData makeBox() {
  MeshData mesh;
  const float h = 0.5f;
  addQuad(mesh, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {-h, -h, -h}, {0, 0, -1});  // front
  addQuad(mesh, {h, h, h}, {-h, h, h}, {-h, -h, h}, {h, -h, h}, {0, 0, 1});       // back
  addQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});       // top
  addQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
  addQuad(mesh, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-h, -h, h}, {-1, 0, 0});  // left
  addQuad(mesh, {h, h, -h}, {h, h, h}, {h, -h, h}, {h, -h, -h}, {1, 0, 0});       // right
  mesh.computeBounds();
  return mesh;
}

MeshData makeQuad() {
  MeshData mesh;
  addQuad(mesh, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 0, -1});
  mesh.computeBounds();
  return mesh;
}

MeshData makeRoundedQuad(float width, float height, float cornerRadius) {
  std::vector<glm::vec2> outline;
  const int perCorner = 6;
  // A radius above half the shorter side would make the corner centres cross over. For 4 by 1 with
  // radius 0.8, r becomes 0.5 and the ends turn into half circles.
  float r = std::min(cornerRadius, 0.5f * std::min(width, height));
  glm::vec2 corners[4] = {{width / 2 - r, height / 2 - r},
                          {-width / 2 + r, height / 2 - r},
                          {-width / 2 + r, -height / 2 + r},
                          {width / 2 - r, -height / 2 + r}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= perCorner; ++i) {
      // Corner c sweeps the quarter turn that starts at c * 90 degrees, which is why the centres
      // are listed from top right through top left. For c = 1, i = 3 the angle is 135 degrees. The
      // straight sides come from joining one corner's last point to the next one's first.
      float angle = (c + static_cast<float>(i) / perCorner) * 0.5f * kPi;
      outline.push_back(corners[c] + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
  }
  return makeOutlineFace(outline);
}

MeshData makeDisc(int segments) {
  std::vector<glm::vec2> outline;
  // Stops short of the full turn, as makeOutlineFace joins the last point back to the first.
  for (int i = 0; i < segments; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / segments;
    outline.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle)});
  }
  return makeOutlineFace(outline);
}

MeshData makeRing(float innerDiameter, int segments) {
  MeshData mesh;
  // The first pair is repeated at the full turn so that u can reach 1 there instead of running
  // back to 0 across the last segment.
  for (int i = 0; i <= segments; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / segments;
    glm::vec2 dir{std::cos(angle), std::sin(angle)};
    float u = static_cast<float>(i) / segments;
    mesh.vertices.push_back({glm::vec3(0.5f * dir, 0), {0, 0, -1}, {u, 0}});
    // The outer diameter is 1, so innerDiameter is a fraction of it: 0.8 leaves a band from radius
    // 0.4 to 0.5.
    mesh.vertices.push_back({glm::vec3(0.5f * innerDiameter * dir, 0), {0, 0, -1}, {u, 1}});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    std::uint32_t a = 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  mesh.computeBounds();
  return mesh;
}

// An open tube of length 1 and diameter 1 without end caps; u runs along the axis and v round it.
MeshData makeCylinderX(int segments) {
  MeshData mesh;
  for (int i = 0; i <= segments; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / segments;
    glm::vec3 normal{0, std::cos(angle), std::sin(angle)};
    float v = static_cast<float>(i) / segments;
    mesh.vertices.push_back({glm::vec3(-0.5f, 0, 0) + 0.5f * normal, normal, {0, v}});
    mesh.vertices.push_back({glm::vec3(0.5f, 0, 0) + 0.5f * normal, normal, {1, v}});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    std::uint32_t a = 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  mesh.computeBounds();
  return mesh;
}

MeshData makeCylinderZ(int segments) {
  MeshData mesh = makeDisc(segments);
  // The disc becomes the cap at the -z end, the one facing the camera; the +z end stays open.
  for (Vertex& v : mesh.vertices) v.position.z = -0.5f;
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  // The side gets its own vertices after the cap's, since its normals point outwards while the
  // cap's point along -z.
  for (int i = 0; i <= segments; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / segments;
    glm::vec3 normal{std::cos(angle), std::sin(angle), 0};
    float u = static_cast<float>(i) / segments;
    mesh.vertices.push_back({0.5f * normal + glm::vec3(0, 0, -0.5f), normal, {u, 0}});
    mesh.vertices.push_back({0.5f * normal + glm::vec3(0, 0, 0.5f), normal, {u, 1}});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    std::uint32_t a = base + 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  mesh.computeBounds();
  return mesh;
}

// Needs at least one point, and a shape whose whole edge can be seen from the centroid; otherwise
// fan triangles would overlap or spill outside.
MeshData makeOutlineFace(const std::vector<glm::vec2>& outline) {
  MeshData mesh;
  glm::vec2 lo = outline.front(), hi = outline.front();
  for (glm::vec2 p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The lower limit keeps uvOf from dividing by zero when the outline has no width or height.
  glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
  // Stretches the texture over the bounding box, with v growing downwards. In a box of x 2..6 and
  // y -1..1, the point (3, 0.5) gets u = 0.25 and v = 0.25.
  auto uvOf = [&](glm::vec2 p) { return glm::vec2((p.x - lo.x) / span.x, (hi.y - p.y) / span.y); };
  glm::vec2 centre = centroid(outline);
  mesh.vertices.push_back({glm::vec3(centre, 0), {0, 0, -1}, uvOf(centre)});
  for (glm::vec2 p : outline) mesh.vertices.push_back({glm::vec3(p, 0), {0, 0, -1}, uvOf(p)});
  auto count = static_cast<std::uint32_t>(outline.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    // Vertex 0 is the centre, so outline point i is vertex 1 + i. With four points the last
    // triangle is 0, 4, 1, which closes the fan.
    mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % count});
  }
  mesh.computeBounds();
  return mesh;
}

MeshData makeOutlineRim(const std::vector<glm::vec2>& outline, float depth) {
  MeshData mesh;
  glm::vec2 centre = centroid(outline);
  auto count = static_cast<std::uint32_t>(outline.size());
  float length = 0.0f;
  for (std::uint32_t i = 0; i <= count; ++i) {
    // The extra step at i = count returns to point 0 and adds the closing edge to the length, so
    // the seam's second pair carries the full perimeter in u.
    glm::vec2 p = outline[i % count];
    if (i > 0) length += glm::length(p - outline[i - 1]);
    // Points away from the centroid rather than square to the edge, which shades the rim smoothly.
    // A point lying on the centroid would have no direction to normalize.
    glm::vec3 normal = glm::vec3(glm::normalize(p - centre), 0);
    // u grows by 1 for every 20 units travelled along the outline.
    float u = length * 0.05f;
    mesh.vertices.push_back({glm::vec3(p, 0), normal, {u, 0}});
    mesh.vertices.push_back({glm::vec3(p, depth), normal, {u, 1}});
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t a = 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  mesh.computeBounds();
  return mesh;
}

}  // namespace plectrum::desktop
