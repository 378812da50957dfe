// The strum's speed turned into the velocity of the notes it strikes.
#include "input/strum_velocity.h"

#include <algorithm>
#include <cmath>

#include "core/start_script.h"
#include "input/touch_play.h"

namespace plectrum {

namespace {

constexpr float kStringSpacing = 0.135f;  // screen heights between two strings of the strip
constexpr double kShortestMove = 0.001;   // seconds: input time stamps count milliseconds

}  // namespace

int strumVelocity(float pixelsPerSecond, float screenHeight) {
  float stringsPerSecond = pixelsPerSecond / (kStringSpacing * screenHeight);
  if (!(stringsPerSecond > kSlowStrumStrings)) return kSlowStrumVelocity;
  float share = std::log2(stringsPerSecond / kSlowStrumStrings) /
                std::log2(kFastStrumStrings / kSlowStrumStrings);
  float velocity = kSlowStrumVelocity + share * static_cast<float>(127 - kSlowStrumVelocity);
  return std::min(127, static_cast<int>(std::lround(velocity)));
}

void strumOnto(StartScript& s, SceneObject& hit, Vec2 from, double fromSeconds, Vec2 to) {
  if (!isStripString(hit)) {
    moveOn(s, hit, to.x);
    return;
  }
  double seconds = std::max(s.platform.input->seconds() - fromSeconds, kShortestMove);
  float pixelsPerSecond = static_cast<float>(std::hypot(to.x - from.x, to.y - from.y) / seconds);
  s.strikeVelocity = strumVelocity(pixelsPerSecond, static_cast<float>(s.screenHeight));
  moveOn(s, hit, to.x);
  s.strikeVelocity = kDefaultVelocity;
}

}  // namespace plectrum
