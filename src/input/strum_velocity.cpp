// The strum's speed turned into the velocity of the notes it strikes.
#include "input/strum_velocity.h"

#include <algorithm>
#include <cmath>

#include "core/start_script.h"
#include "input/touch_play.h"
#include "platform/decimal_int.h"

namespace plectrum {

namespace {

constexpr float kStringSpacing = 0.135f;  // screen heights between two strings of the strip
constexpr double kShortestMove = 0.001;   // seconds: input time stamps count milliseconds

// The velocity of a move from `from` at `fromSeconds` to `to`, now.
int velocityOfMove(const StartScript& s, Vec2 from, double fromSeconds, Vec2 to) {
  double seconds = std::max(s.platform.input->seconds() - fromSeconds, kShortestMove);
  float pixelsPerSecond = static_cast<float>(std::hypot(to.x - from.x, to.y - from.y) / seconds);
  return strumVelocity(pixelsPerSecond, static_cast<float>(s.screenHeight));
}

// The strip string a stroke has just reached: the next one tells down from up.
int stripStringOf(const SceneObject& hit) {
  std::optional<int> tag = parseDecimalInt(hit.tag());
  return tag ? *tag - 6 : 0;
}

void rememberStripString(StartScript& s, int stringId) {
  s.lastStripString = stringId;
  s.lastStripSeconds = s.platform.input->seconds();
}

void strikeAt(StartScript& s, StartScript::HeldStrike& held, int velocity) {
  if (held.string == nullptr) return;
  SceneObject& string = *held.string;
  rememberStripString(s, stripStringOf(string));
  float x = held.at.x;
  held.string = nullptr;
  s.strikeVelocity = velocity;
  pressOn(s, string, x);
  s.strikeVelocity = kDefaultVelocity;
}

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
  s.strikeVelocity = velocityOfMove(s, from, fromSeconds, to);
  int stringId = stripStringOf(hit);
  double now = s.platform.input->seconds();
  if (stringId < s.lastStripString && now - s.lastStripSeconds <= kStrokeGapSeconds) {
    s.strikeVelocity =
        std::max(1, static_cast<int>(std::lround(s.strikeVelocity * kUpStrokeTouch)));
  }
  rememberStripString(s, stringId);
  moveOn(s, hit, to.x);
  s.strikeVelocity = kDefaultVelocity;
}

void pressOrHold(StartScript& s, StartScript::HeldStrike& held, SceneObject& hit, Vec2 at) {
  strikeHeld(s, held);  // a hold not yet ended strikes before the next press
  if (!isStripString(hit)) {
    pressOn(s, hit, at.x);
    return;
  }
  held = {&hit, at, s.platform.input->seconds(), ++s.heldStrikes};
  int number = held.number;
  s.platform.scheduler->startTimer(kStrikeWaitSeconds, [&s, &held, number] {
    if (held.string != nullptr && held.number == number) strikeHeld(s, held);
  });
}

void strikeHeldAtSpeed(StartScript& s, StartScript::HeldStrike& held, Vec2 to) {
  if (held.string == nullptr) return;
  strikeAt(s, held, velocityOfMove(s, held.at, held.seconds, to));
}

void strikeHeld(StartScript& s, StartScript::HeldStrike& held) {
  strikeAt(s, held, kDefaultVelocity);
}

}  // namespace plectrum
