// Anti-aliased shape filling and a little noise for wood and backdrops.
#include "desktop/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace plectrum::desktop {

namespace {
// Rasterises shapes described by signed distances into an RGBA byte image. Canvas::fill samples
// the distance at each pixel centre, turns it into coverage and passes it to blend, while paint
// overwrites pixels directly. The distance functions work in pixel units, which is what makes the
// soft edge one pixel wide. valueNoise is separate and builds smooth noise from hashed grid
// corners.
std::uint8_t toByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}
}  // namespace

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height) {
  image_.width = width;
  image_.height = height;
  image_.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
}

void Canvas::paint(const std::function<Rgba(float, float)>& shader) {
  std::uint8_t* pixel = image_.rgba.data();
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x, pixel += 4) {
      Rgba colour = shader(x + 0.5f, y + 0.5f);
      pixel[0] = toByte(colour.r);
      pixel[1] = toByte(colour.g);
      pixel[2] = toByte(colour.b);
      pixel[3] = toByte(colour.a);
    }
  }
}

void Canvas::fill(const std::function<float(float, float)>& distance, Rgba colour) {
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      // An edge through the pixel's centre, distance 0, gives half coverage; -0.5 or less gives
      // full coverage and 0.5 or more gives none.
      float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      if (coverage > 0) blend(x, y, colour, coverage);
    }
  }
}

// Source-over blending with colours stored unmultiplied, hence the division by the resulting
// alpha. Half-covered opaque ink on a transparent pixel keeps its full colour and gets alpha 0.5.
void Canvas::blend(int x, int y, Rgba colour, float coverage) {
  std::uint8_t* pixel = &image_.rgba[(static_cast<size_t>(y) * width() + x) * 4];
  float alpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  float under = pixel[3] / 255.0f;
  float out = alpha + under * (1 - alpha);
  auto channel = [&](int i, float value) {
    float below = pixel[i] / 255.0f;
    pixel[i] = toByte(out > 0 ? (value * alpha + below * under * (1 - alpha)) / out : 0);
  };
  channel(0, colour.r);
  channel(1, colour.g);
  channel(2, colour.b);
  pixel[3] = toByte(out);
}

float circleDistance(float x, float y, float cx, float cy, float radius) {
  return std::hypot(x - cx, y - cy) - radius;
}

// Measures to a box shrunk by cornerRadius, then grows the result by the same amount, which rounds
// the corners. For half sizes of 10 and radius 2, a point 13 to the right of the centre gives 5 -
// 2 = 3.
float boxDistance(float x, float y, float cx, float cy, float halfWidth, float halfHeight,
                  float cornerRadius) {
  float dx = std::abs(x - cx) - halfWidth + cornerRadius;
  float dy = std::abs(y - cy) - halfHeight + cornerRadius;
  float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  return outside + std::min(std::max(dx, dy), 0.0f) - cornerRadius;
}

float segmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // Clamping t to the segment gives round ends. The two end points must differ, or this divides
  // zero by zero.
  float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

float triangleDistance(float x, float y, float ax, float ay, float bx, float by, float cx,
                       float cy) {
  // Distance to the nearest edge, negative when inside all three edges.
  auto edge = [&](float x0, float y0, float x1, float y1) {
    float ex = x1 - x0, ey = y1 - y0;
    float length = std::hypot(ex, ey);
    return ((x - x0) * ey - (y - y0) * ex) / length;
  };
  // The sign of the cross product makes the result negative inside for corners given in either
  // order.
  float winding = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1.0f : -1.0f;
  float inside = std::max({edge(ax, ay, bx, by) * winding, edge(bx, by, cx, cy) * winding,
                           edge(cx, cy, ax, ay) * winding});
  return inside;
}

float noteHeadDistance(float x, float y, float cx, float cy, float radius) {
  float dx = (x - cx) * 0.8f + (y - cy) * 0.45f, dy = (y - cy) * 0.9f - (x - cx) * 0.3f;
  return std::hypot(dx, dy * 1.35f) - radius;
}

namespace {
float hashNoise(int x, int y, int seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               static_cast<unsigned>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace

float valueNoise(float x, float y, int seed) {
  // floor, not a plain cast, keeps the cells even below zero, where a cast would round towards
  // zero.
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float tx = x - x0, ty = y - y0;
  // Eases the blend so its slope is zero at the grid points and no creases show between cells;
  // 0.25 becomes about 0.156.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float top =
      hashNoise(x0, y0, seed) + (hashNoise(x0 + 1, y0, seed) - hashNoise(x0, y0, seed)) * tx;
  float bottom = hashNoise(x0, y0 + 1, seed) +
                 (hashNoise(x0 + 1, y0 + 1, seed) - hashNoise(x0, y0 + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace plectrum::desktop
