// The mouse as one finger. A press plays what it lands on, as a touch that begins does (on a
// string of the strip, once the strike's speed is known: input/strum_velocity.h). Moved
// with the button down, the pointer strums the strip, slides along a string and drags the neck
// scroller; every point of its path between two frames is picked, so no string or fret it
// crosses is missed. The release stops the fret under the pointer and every fret note the press
// started that its string still sounds: a slide leaves no passed note ringing. A click without
// motion is a press and a release on the same spot. A press on a fret holds it: bends, legato
// slides and vibrato come from the drag (input/fret_hold.h).
#include <algorithm>
#include <cmath>

#include "core/start_script.h"
#include "input/fret_hold.h"
#include "input/strum_velocity.h"
#include "input/touch_play.h"

namespace plectrum {

namespace {

constexpr float kPathStep = 3.0f;  // pixels between two picks along the pointer's path
constexpr int kMaxPathPicks = 1000;

// The note that a press or move on a fret has just started (its attack is under way), kept so
// the release can stop it.
void rememberFret(StartScript& s, const SceneObject& hit) {
  int string = fretStringOf(hit);
  if (string == 0 || s.twoHands != "no" || s.stringKeys[string] != string) return;
  int note = s.fingerKeys[string];
  if (note >= 0 && s.startIds[note][string] > 0) s.mouseFinger.frets[string] = note;
}

void press(StartScript& s, Vec2 at) {
  strikeHeld(s, s.mouseFinger.held);
  s.mouseFinger = {};
  SceneObject* hit = pickUnderMenus(s, at);
  if (hit == nullptr && s.platform.picker->menuControlAt(at)) return;  // the menu's press
  s.mouseFinger.down = true;
  s.mouseFinger.at = at;
  s.mouseFinger.seconds = s.platform.input->seconds();
  if (hit == nullptr) return;
  pressOrHold(s, s.mouseFinger.held, *hit, at);
  rememberFret(s, *hit);
  beginFretHold(s, s.mouseFinger.hold, *hit, at);
}

void dragTo(StartScript& s, Vec2 to) {
  strikeHeldAtSpeed(s, s.mouseFinger.held, to);
  Vec2 from = s.mouseFinger.at;
  float length = std::hypot(to.x - from.x, to.y - from.y);
  int picks = std::clamp(static_cast<int>(std::ceil(length / kPathStep)), 1, kMaxPathPicks);
  for (int i = 1; i <= picks; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(picks);
    Vec2 at = i == picks ? to : Vec2{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    SceneObject* hit = pickCollider(s, at);
    if (holdFretAt(s, s.mouseFinger.hold, hit, at) || hit == nullptr) continue;
    strumOnto(s, *hit, from, s.mouseFinger.seconds, to);
    rememberFret(s, *hit);
  }
  s.mouseFinger.at = to;
  s.mouseFinger.seconds = s.platform.input->seconds();
}

void release(StartScript& s, Vec2 at) {
  strikeHeld(s, s.mouseFinger.held);
  if (SceneObject* hit = pickUnderMenus(s, at)) liftFrom(s, *hit, at.x, false);
  for (int string = 1; string <= 6; ++string) {
    int note = s.mouseFinger.frets[string];
    if (note >= 0 && s.stringKeys[string] == string && s.fingerKeys[string] == note) {
      s.StopPlayNote(note, string);
    }
  }
  s.mouseFinger = {};
}

}  // namespace

// A frame can hold a press and its release both: the press comes first.
void playMouse(StartScript& s) {
  Input& input = *s.platform.input;
  Vec2 mouse = input.mousePosition();
  if (input.mouseButtonDown()) {
    press(s, mouse);
  } else if (s.mouseFinger.down && !(mouse == s.mouseFinger.at)) {
    dragTo(s, mouse);
  }
  if (input.mouseButtonUp()) release(s, mouse);
}

}  // namespace plectrum
