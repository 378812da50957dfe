// Where things sit in the scene. The view is designed for a 16:9 screen; objects that the
// controller scales with the backdrop's reference scale keep their place as a fraction of the
// screen on any other shape. Depths are distances in front of the camera.
//
// Guitar space: x along the neck (the nut at kNutX, the frets to the right), y up, z away from
// the camera; the fretboard's face is at z = 0, ten units in front of the camera. The camera
// pans x from -44 to 41, so the head shows at the left end and the body at the right end.
#pragma once

#include <array>
#include <cmath>

namespace plectrum::desktop::layout {

inline constexpr float kDesignAspect = 16.0f / 9.0f;
inline constexpr float kFieldOfViewY = 60.0f;      // the camera's, in degrees
inline constexpr float kTanHalfFov = 0.57735027f;  // tan(30 degrees)

inline constexpr float kBackdropDepth = 18.0f;
inline constexpr float kGuitarDepth = 10.0f;
inline constexpr float kStringLift = 0.35f;  // strings above the fretboard, toward the camera
// At this depth 10.3 units of the scroller span 0.61 of the screen width, as the frame's travel
// from -5.2 to 5.1 asks.
inline constexpr float kScrollerDepth = 10.3f / 0.61f / (2.0f * kTanHalfFov * kDesignAspect);
inline constexpr float kZoomDepth = 8.0f;
inline constexpr float kStripDepth = 7.0f;
inline constexpr float kChordDepth = 6.0f;

// Screen height in world units at a depth.
constexpr float viewHeight(float depth) {
  return 2.0f * depth * kTanHalfFov;
}
// A screen point given as fractions from the top left, in design units at a depth.
constexpr float designX(float fromLeft, float depth) {
  return (fromLeft - 0.5f) * viewHeight(depth) * kDesignAspect;
}
constexpr float designY(float fromTop, float depth) {
  return (0.5f - fromTop) * viewHeight(depth);
}

// String s (1..6) lines up with its row of note labels down the left edge.
constexpr float labelRowCentre(int stringId) {
  return 0.18f + 0.135f * static_cast<float>(stringId - 1) + 0.05f;
}
inline constexpr float kRowHeight = 0.135f;  // screen heights between two strings

// The neck: the nut, then 23 frets whose spacing narrows toward the body.
inline constexpr float kNutX = -47.0f;
inline constexpr float kLastFretX = 45.0f;
inline constexpr int kFretCount = 23;
inline constexpr float kOpenZoneWidth = 5.0f;  // the open string's target, left of the nut

// x of fret wire k (0 = the nut .. 23); each fret is 2^(-1/24) as wide as the one before.
inline float fretWireX(int k) {
  const float ratio = std::pow(2.0f, -1.0f / 24.0f);
  float total = (1.0f - std::pow(ratio, static_cast<float>(kFretCount))) / (1.0f - ratio);
  float upTo = (1.0f - std::pow(ratio, static_cast<float>(k))) / (1.0f - ratio);
  return kNutX + (kLastFretX - kNutX) * upTo / total;
}

// The pickable span of fret f (0 = open string, over the head just left of the nut).
inline float fretZoneLeft(int f) {
  return f == 0 ? kNutX - kOpenZoneWidth : fretWireX(f - 1);
}
inline float fretZoneRight(int f) {
  return f == 0 ? kNutX : fretWireX(f);
}

// The scroller shows guitar x g at its own x 0.121176 g + 0.1318: the frame's -5.2 .. 5.1
// then sits over the part of the neck that the camera's -44 .. 41 shows.
constexpr float scrollerX(float guitarX) {
  return guitarX * (10.3f / 85.0f) + (10.3f * 44.0f / 85.0f - 5.2f);
}

}  // namespace plectrum::desktop::layout
