// The neck for a left-handed player: the 3D view is drawn mirrored left to right, and what sits
// beside the neck on screen (the note labels, the rhythm grid over the chord buttons, the chord
// editor's windows) moves with it, its text unmirrored. Picks and the scroller read their points
// in the unmirrored view.
#pragma once

#include "core/start_script.h"

namespace plectrum {

inline bool leftHandedNeck(const StartScript& s) {
  return s.leftHanded == "yes";
}

// A rectangle placed beside the neck (pixels from the top left), on the neck's side of the screen.
inline Rect besideNeck(const StartScript& s, Rect rect) {
  if (leftHandedNeck(s)) rect.x = static_cast<float>(s.screenWidth) - rect.x - rect.width;
  return rect;
}

// Where a pointer (pixels from the bottom left) lies in the unmirrored view.
inline Vec2 unmirroredPoint(const StartScript& s, Vec2 point) {
  if (leftHandedNeck(s)) point.x = static_cast<float>(s.screenWidth) - point.x;
  return point;
}

}  // namespace plectrum
