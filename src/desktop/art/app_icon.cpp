// The program's icon for the desktop's menus: a rosewood fretboard with six strings and two frets
// on an amber tile, and a red pick across it. Drawn on a 256-unit grid scaled to the pixel size,
// so every size is drawn sharp rather than shrunk from a large one.
#include <algorithm>

#include "desktop/art/canvas.h"

namespace plectrum::desktop {

namespace {

const Rgba kTile{1.0f, 0.74f, 0.22f, 1};
const Rgba kRosewood{0.24f, 0.13f, 0.08f, 1};
const Rgba kFret{0.78f, 0.78f, 0.74f, 1};
const Rgba kString{0.97f, 0.94f, 0.84f, 1};
const Rgba kPick{0.84f, 0.2f, 0.16f, 1};

// A triangle with corners rounded by radius: its true distance, grown outwards.
float roundedTriangleDistance(float x, float y, float ax, float ay, float bx, float by, float cx,
                              float cy, float radius) {
  float inside = triangleDistance(x, y, ax, ay, bx, by, cx, cy);
  if (inside <= 0) return inside - radius;
  return std::min({segmentDistance(x, y, ax, ay, bx, by, 0),
                   segmentDistance(x, y, bx, by, cx, cy, 0),
                   segmentDistance(x, y, cx, cy, ax, ay, 0)}) -
         radius;
}

}  // namespace

Image makeAppIcon(int size) {
  const float scale = size / 256.0f;
  // Thin lines keep at least a pixel's width, so the small sizes still show their strings.
  auto width = [scale](float units) { return std::max(units * scale, 0.5f); };
  auto tile = [scale](float x, float y) {
    return boxDistance(x, y, 128 * scale, 128 * scale, 116 * scale, 116 * scale, 44 * scale);
  };
  Canvas canvas(size, size);
  canvas.fill(tile, kTile);
  canvas.fill(
      [&](float x, float y) {
        return std::max(tile(x, y),
                        boxDistance(x, y, 128 * scale, 128 * scale, 72 * scale, 140 * scale));
      },
      kRosewood);
  for (float fretY : {84.0f, 172.0f}) {
    canvas.fill(
        [&](float x, float y) {
          return segmentDistance(x, y, 56 * scale, fretY * scale, 200 * scale, fretY * scale,
                                 width(4));
        },
        kFret);
  }
  for (int string = 0; string < 6; ++string) {
    float stringX = (68 + string * 24) * scale;
    float halfWidth = width(3.5f - string * 0.4f);  // the bass strings are the thick ones
    canvas.fill(
        [&](float x, float y) {
          return std::max(tile(x, y), segmentDistance(x, y, stringX, 0, stringX, size, halfWidth));
        },
        kString);
  }
  canvas.fill(
      [&](float x, float y) {
        return roundedTriangleDistance(x, y, 140 * scale, 130 * scale, 220 * scale, 144 * scale,
                                       172 * scale, 214 * scale, 18 * scale);
      },
      kPick);
  return canvas.take();
}

}  // namespace plectrum::desktop
