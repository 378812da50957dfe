// How hard a strum strikes the strip: the faster the finger or the pointer crosses its strings,
// the louder. A lazy stroke of about 8 strings a second strikes at velocity 40, one of 160 or
// more at the full 127, and in between the velocity rises with the logarithm of the speed, the
// way the ear hears loudness grow; a 100 ms strum across six strings lands near a click's.
#pragma once

#include "platform/types.h"

namespace plectrum {

class SceneObject;
class StartScript;

inline constexpr float kSlowStrumStrings = 8.0f;  // strings a second
inline constexpr float kFastStrumStrings = 160.0f;
inline constexpr int kSlowStrumVelocity = 40;

// The velocity of a strum moving `pixelsPerSecond` across strings one row of note labels
// (0.135 of the screen height) apart.
int strumVelocity(float pixelsPerSecond, float screenHeight);

// A finger or the pointer moving from `from` at `fromSeconds` onto `hit` at `to`, now: over a
// string of the strip it strikes at the speed of that move, anything else as a slide does.
void strumOnto(StartScript& s, SceneObject& hit, Vec2 from, double fromSeconds, Vec2 to);

}  // namespace plectrum
