// How hard a strum strikes the strip: the faster the finger or the pointer crosses its strings,
// the louder. A lazy stroke of about 8 strings a second strikes at velocity 40, one of 160 or
// more at the full 127, and in between the velocity rises with the logarithm of the speed, the
// way the ear hears loudness grow; a 100 ms strum across six strings lands near a click's.
#pragma once

#include "core/start_script.h"

namespace plectrum {

inline constexpr float kSlowStrumStrings = 8.0f;  // strings a second
inline constexpr float kFastStrumStrings = 160.0f;
inline constexpr int kSlowStrumVelocity = 40;
// An up-stroke, from a higher string of the strip to a lower one, strikes a little lighter, as
// the back of a pick does; strings struck further apart in time than this start a new stroke.
inline constexpr float kUpStrokeTouch = 0.85f;
inline constexpr double kStrokeGapSeconds = 0.25;

// A press that lands on a string of the strip does not strike it at once: the strike waits for
// the pointer's (or the finger's) first motion, so that a strum begun on a string strikes that
// string at the strum's speed, as it does the strings after it. A press that has not moved when
// the wait is over, or that is released first, strikes at the default velocity, as a tap.
// Mice and touch screens report motion every 1 to 17 ms.
inline constexpr float kStrikeWaitSeconds = 0.03f;

// The velocity of a strum moving `pixelsPerSecond` across strings one row of note labels
// (0.135 of the screen height) apart.
int strumVelocity(float pixelsPerSecond, float screenHeight);

// A press (or a finger coming down) on `hit` at `at`, now: held in `held` when `hit` is a string
// of the strip, played at once otherwise.
void pressOrHold(StartScript& s, StartScript::HeldStrike& held, SceneObject& hit, Vec2 at);
// The press moved to `to`, now: a strike it holds strikes at the speed of that move.
void strikeHeldAtSpeed(StartScript& s, StartScript::HeldStrike& held, Vec2 to);
// The press is released: a strike it holds strikes at the default velocity.
void strikeHeld(StartScript& s, StartScript::HeldStrike& held);

// A finger or the pointer moving from `from` at `fromSeconds` onto `hit` at `to`, now: over a
// string of the strip it strikes at the speed of that move, lighter on an up-stroke, anything
// else as a slide does.
void strumOnto(StartScript& s, SceneObject& hit, Vec2 from, double fromSeconds, Vec2 to);

}  // namespace plectrum
