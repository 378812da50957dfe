// The menu icons, drawn at 96 x 96 pixels on a transparent ground.
#include <algorithm>
#include <cmath>

#include "desktop/art/canvas.h"
#include "platform/icon_slots.h"

namespace plectrum::desktop {

namespace {

// Draws each menu icon by layering filled shapes on a fresh Canvas, later shapes covering earlier
// ones. makeIcon maps a slot to a drawing function, and directions or kinds passed as small
// numbers let related icons share one function. The step, gear, zoom, note and reset icons start
// from the same dark disc; the others lay their own ground. Coordinates are fixed pixels for the
// 96-pixel size, so changing kSize alone would not scale the shapes.
constexpr int kSize = 96;
constexpr float kCentre = kSize / 2.0f;
const Rgba kInk{0.95f, 0.95f, 0.92f, 1};
const Rgba kAccent{1.0f, 0.74f, 0.22f, 1};
const Rgba kDisc{0.1f, 0.1f, 0.13f, 0.78f};

Canvas disc() {
  Canvas canvas(kSize, kSize);
  canvas.fill([](float x, float y) { return circleDistance(x, y, kCentre, kCentre, 44); }, kDisc);
  return canvas;
}

// A triangle pointing left (-1) or right (+1), with its tip at tipX.
void arrow(Canvas& canvas, float tipX, float direction, float size, Rgba colour) {
  // The base lies size pixels behind the tip: tip 62, direction 1 and size 22 put it at 40. Taking
  // 1.5 off the distance below grows the triangle by that much.
  float baseX = tipX - direction * size;
  canvas.fill(
      [&](float x, float y) {
        return triangleDistance(x, y, tipX, kCentre, baseX, kCentre - size * 0.8f, baseX,
                                kCentre + size * 0.8f) -
               1.5f;
      },
      colour);
}

Image stepIcon(float direction, bool large) {
  Canvas canvas = disc();
  if (large) {
    // Two arrows, one behind the other. For direction 1 the tips are at 72 and 50, so the
    // triangles span 54 to 72 and 32 to 50 and leave a gap even after being grown.
    arrow(canvas, kCentre + direction * 6 + direction * 18, direction, 18, kInk);
    arrow(canvas, kCentre + direction * 6 - direction * 4, direction, 18, kInk);
  } else {
    arrow(canvas, kCentre + direction * 14, direction, 22, kInk);
  }
  return canvas.take();
}

Image gearIcon() {
  Canvas canvas = disc();
  canvas.fill(
      [](float x, float y) {
        float angle = std::atan2(y - kCentre, x - kCentre);
        // The cosine of eight times the angle peaks eight times a turn, giving eight teeth.
        // Multiplying by 3 and clamping flattens the peaks and valleys, so the radius runs between
        // 21 and 31 with steep flanks.
        float teeth = 26 + 5 * std::clamp(std::cos(angle * 8) * 3, -1.0f, 1.0f);
        return std::hypot(x - kCentre, y - kCentre) - teeth;
      },
      kInk);
  // kDisc is partly transparent, so the hub is a dark tint over the ink rather than a hole.
  canvas.fill([](float x, float y) { return circleDistance(x, y, kCentre, kCentre, 11); }, kDisc);
  return canvas.take();
}

// A magnifier with a plus or a minus for the zoom row.
Image zoomIcon(int sign) {
  Canvas canvas = disc();
  const float cx = 42, cy = 42;
  // The absolute value of a circle's distance, less 4, leaves a ring 4 pixels either side of the
  // radius, here from 15 to 23.
  canvas.fill([&](float x, float y) { return std::abs(circleDistance(x, y, cx, cy, 19)) - 4; },
              kInk);
  canvas.fill([&](float x, float y) { return segmentDistance(x, y, 56, 56, 72, 72, 5); }, kInk);
  canvas.fill([&](float x, float y) { return segmentDistance(x, y, cx - 9, cy, cx + 9, cy, 3); },
              kAccent);
  if (sign > 0) {
    canvas.fill([&](float x, float y) { return segmentDistance(x, y, cx, cy - 9, cx, cy + 9, 3); },
                kAccent);
  }
  return canvas.take();
}

// A note head with its stem, and a small arrow for the note up and down buttons.
Image noteIcon(float direction) {
  Canvas canvas = disc();
  canvas.fill([](float x, float y) { return noteHeadDistance(x, y, 40, 62, 11); }, kInk);
  canvas.fill([](float x, float y) { return segmentDistance(x, y, 50, 60, 50, 22, 2.5f); }, kInk);
  float tipY = direction < 0 ? 70.0f : 22.0f;
  // Gives the arrow its direction, with y growing downwards: for -1 the tip is at 70 and the base
  // at 54, so it points down; for 1 they are 22 and 38, so it points up.
  float baseY = tipY - direction * -1 * 16;
  canvas.fill(
      [&](float x, float y) { return triangleDistance(x, y, 70, tipY, 60, baseY, 80, baseY) - 1; },
      kAccent);
  return canvas.take();
}

Image resetIcon() {
  Canvas canvas = disc();
  canvas.fill(
      [](float x, float y) { return std::abs(circleDistance(x, y, kCentre, kCentre, 22)) - 4; },
      kInk);
  // The arrowhead sits over the upper left of the ring and makes it read as a turning arrow.
  canvas.fill([](float x, float y) { return triangleDistance(x, y, 20, 30, 36, 22, 34, 42) - 1; },
              kInk);
  return canvas.take();
}

Image badgeIcon() {
  Canvas canvas(kSize, kSize);
  canvas.fill([](float x, float y) { return boxDistance(x, y, kCentre, kCentre, 46, 46, 16); },
              Rgba{0.05f, 0.06f, 0.09f, 0.72f});
  // The same outline method as a ring, giving a frame 2.4 pixels wide.
  canvas.fill(
      [](float x, float y) {
        return std::abs(boxDistance(x, y, kCentre, kCentre, 44, 44, 14)) - 1.2f;
      },
      Rgba{1, 0.74f, 0.22f, 0.6f});
  return canvas.take();
}

// Half as high as the other icons, 96 by 48. All kinds share the box and the string line; 1 adds a
// green dot, 2 a red cross, and 0 adds nothing.
Image cellIcon(int kind) {
  Canvas canvas(kSize, kSize / 2);
  const float cy = kSize / 4.0f;
  canvas.fill([&](float x, float y) { return boxDistance(x, y, kCentre, cy, 45, 21, 6); },
              Rgba{0.12f, 0.12f, 0.15f, 0.85f});
  canvas.fill([&](float x, float y) { return segmentDistance(x, y, 4, cy, 92, cy, 1.2f); },
              Rgba{0.75f, 0.75f, 0.7f, 0.9f});
  if (kind == 1) {
    canvas.fill([&](float x, float y) { return circleDistance(x, y, kCentre, cy, 14); },
                Rgba{0.25f, 0.85f, 0.45f, 1});
  }
  if (kind == 2) {
    // Flipping side mirrors the stroke top to bottom: 1 runs from (36, 12) to (60, 36), and -1
    // from (36, 36) to (60, 12).
    for (float side : {-1.0f, 1.0f}) {
      canvas.fill(
          [&](float x, float y) {
            return segmentDistance(x, y, kCentre - 12, cy - 12 * side, kCentre + 12, cy + 12 * side,
                                   3.5f);
          },
          Rgba{0.95f, 0.25f, 0.2f, 1});
    }
  }
  return canvas.take();
}

Image checkIcon() {
  Canvas canvas(kSize, kSize);
  canvas.fill([](float x, float y) { return circleDistance(x, y, kCentre, kCentre, 44); },
              Rgba{0.16f, 0.62f, 0.32f, 0.92f});
  canvas.fill(
      [](float x, float y) {
        // The smaller of two distances is the union of both strokes, so the tick is blended once
        // and its joint at (42, 65) has no doubled edge.
        return std::min(segmentDistance(x, y, 27, 50, 42, 65, 6),
                        segmentDistance(x, y, 42, 65, 70, 32, 6));
      },
      kInk);
  return canvas.take();
}

// A new canvas is all zero bytes, so this tile is fully transparent.
Image blankIcon() {
  return Canvas(8, 8).take();
}

}  // namespace

Image makeIcon(int slot) {
  switch (slot) {
    case kIconOptions:
      return gearIcon();
    case kIconSmallDown:
      return stepIcon(-1, false);
    case kIconSmallUp:
      return stepIcon(1, false);
    case kIconLargeDown:
      return stepIcon(-1, true);
    case kIconLargeUp:
      return stepIcon(1, true);
    case kIconZoomOut:
      return zoomIcon(-1);  // a larger scale shows a smaller guitar
    case kIconResetZoom:
      return resetIcon();
    case kIconZoomIn:
      return zoomIcon(1);
    case kIconNoteDown:
      return noteIcon(-1);
    case kIconNoteUp:
      return noteIcon(1);
    case kIconStatusBadge:
      return badgeIcon();
    case kIconFreeFret:
      return cellIcon(0);
    case kIconChosenFret:
      return cellIcon(1);
    case kIconNotPlayed:
      return cellIcon(2);
    case kIconMark:
      return checkIcon();
    default:
      return blankIcon();
  }
}

}  // namespace plectrum::desktop
