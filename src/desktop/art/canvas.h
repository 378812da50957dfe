// A small drawing surface for the program's pictures: shapes given as signed distance functions
// are filled with anti-aliased edges and blended over what is there.
#pragma once

#include <functional>

#include "desktop/art/art.h"

namespace plectrum::desktop {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba mix(Rgba a, Rgba b, float t);

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return image_.width; }
  int height() const { return image_.height; }

  // Sets every pixel to the colour at its centre, in pixel coordinates (x right, y down).
  void paint(const std::function<Rgba(float x, float y)>& shader);
  // Blends colour where distance(x, y) < 0, with a one-pixel soft edge.
  void fill(const std::function<float(float x, float y)>& distance, Rgba colour);

  Image take() { return std::move(image_); }

 private:
  void blend(int x, int y, Rgba colour, float coverage);

  Image image_;
};

// Signed distances (negative inside).
float circleDistance(float x, float y, float cx, float cy, float radius);
float boxDistance(float x, float y, float cx, float cy, float halfWidth, float halfHeight,
                  float cornerRadius = 0);
float segmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfWidth);
float triangleDistance(float x, float y, float ax, float ay, float bx, float by, float cx,
                       float cy);
// A note head: an oval tilted up to the right, about radius across its short axis.
float noteHeadDistance(float x, float y, float cx, float cy, float radius);

// Smooth value noise in 0..1, repeatable for a seed.
float valueNoise(float x, float y, int seed);

}  // namespace plectrum::desktop
