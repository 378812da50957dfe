// The held fret's bend, slide and vibrato, measured in rows of the string under the press, so
// they feel the same at any zoom.
#include "input/fret_hold.h"

#include <algorithm>
#include <cmath>

#include "core/handedness.h"
#include "core/start_script.h"
#include "fretboard/articulation.h"
#include "input/touch_play.h"

namespace plectrum {

namespace {

constexpr float kSmallestRow = 4.0f;  // pixels: a row thinner than this cannot be bent across

// How far from `at` (up when direction is 1, down when -1) the picker still finds the same
// collider: the fret's row is the sum of both ways. A row is one collider tall, so a binary
// search over a quarter of the screen finds its edge in a few picks.
float rowEdge(StartScript& s, const SceneObject& hit, Vec2 at, float direction) {
  float inside = 0.0f, outside = 0.25f * static_cast<float>(s.screenHeight);
  while (outside - inside > 0.5f) {
    float middle = 0.5f * (inside + outside);
    PickHit probe = s.platform.picker->pick(unmirroredPoint(s, {at.x, at.y + direction * middle}));
    (probe.object == &hit ? inside : outside) = middle;
  }
  return inside;
}

}  // namespace

void beginFretHold(StartScript& s, StartScript::FretHold& hold, const SceneObject& hit, Vec2 at) {
  int string = fretStringOf(hit);
  hold.heldString = 0;
  if (string == 0 || s.twoHands != "no" || soundingNoteOf(s, string) < 0) return;
  float row = rowEdge(s, hit, at, 1.0f) + rowEdge(s, hit, at, -1.0f);
  if (row < kSmallestRow) return;
  hold = {.heldString = string,
          .note = s.fingerKeys[string],
          .pressedAt = at,
          .rowHeight = row,
          .lastAt = at};
}

int heldStringOf(const StartScript& s, const StartScript::FretHold& hold) {
  int string = hold.heldString;
  if (string == 0 || soundingNoteOf(s, string) < 0 || s.fingerKeys[string] != hold.note) return 0;
  return string;
}

bool holdFretAt(StartScript& s, StartScript::FretHold& hold, const SceneObject* hit, Vec2 at) {
  int string = heldStringOf(s, hold);
  if (string == 0) {  // released meanwhile, or picked again by another hand
    hold.heldString = 0;
    return false;
  }
  float across = std::fabs(at.y - hold.pressedAt.y) / hold.rowHeight;
  if (across > kLetGoRows) {
    bendString(s, string, 0.0f);
    steadyString(s, string);
    hold.heldString = 0;
    return false;
  }
  bool taken = true, enteredFret = false;
  int hitString = hit != nullptr ? fretStringOf(*hit) : 0;
  if (hitString == string) {
    int note = fretNoteOf(s, *hit);
    if (note >= 0 && note != soundingNoteOf(s, string)) {
      enteredFret = true;
      // Without legato the drag picks the new fret as it always has; the hold goes on there.
      taken = s.legato == "yes" && playLegato(s, string, note);
      if (!taken) hold.note = note;
    }
  } else if (hitString == 0) {
    taken = false;  // off the neck, the strip, the scroller: as any drag
  }
  bendString(s, string, kFullBendSemitones * std::min(across, 1.0f));
  // A slide onto a new fret starts steady there. Other motion along the string shakes it while
  // it keeps turning back, as vibrato does; a long run one way is a slide on its way, which lets
  // the pitch settle.
  float along = at.x - hold.lastAt.x;
  hold.run = (along > 0.0f) == (hold.run > 0.0f) ? hold.run + along : along;
  if (enteredFret) {
    steadyString(s, string);
  } else if (std::fabs(hold.run) <= kVibratoRunRows * hold.rowHeight) {
    shakeString(s, string, kVibratoSemitones * along / hold.rowHeight);
  }
  hold.lastAt = at;
  return taken;
}

}  // namespace plectrum
