// Touch and mouse play: picking frets, the strumming strip, chord buttons, the scroller and zoom.
// Tags are matched as exact texts and names parsed as whole decimal ints; a pick target whose
// name does not parse, or a chord button numbered outside 1..25, does nothing. A finger that
// comes down or lifts on a menu control leaves the scene beneath it alone. With finger bends on,
// a finger that comes down on a fret holds it as the mouse's press does (input/fret_hold.h), each
// finger its own, known by its id: its moves bend, slide and shake that string's note.
#include "input/touch_play.h"

#include <cmath>
#include <optional>

#include "core/capo.h"
#include "core/handedness.h"
#include "core/start_script.h"
#include "input/fret_hold.h"
#include "input/keyboard_play.h"
#include "input/palm_mute.h"
#include "input/strum_velocity.h"
#include "library/stored_settings.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

bool isPlayMode(const std::string& mode) {
  return mode == kModeReady || mode == kModeEditChord || mode == kModeRhythm ||
         mode == kModeChooseChord;
}

// "1" .. "12" as they stand: 1..6 are fret colliders, 7..12 strip colliders; 0 for other tags.
int tagNumber(const std::string& tag) {
  static constexpr const char* kTags[] = {"1", "2", "3", "4",  "5",  "6",
                                          "7", "8", "9", "10", "11", "12"};
  for (int i = 0; i < 12; ++i) {
    if (tag == kTags[i]) return i + 1;
  }
  return 0;
}

// The note of collider number `name` on string `stringId` in the current tuning, raised by
// `frets`; -1 when that lies outside the note table, which every caller then ignores.
int noteOf(const StartScript& s, int stringId, int name, int frets = 0) {
  long long note = static_cast<long long>(s.firstNoteId) + s.startString[stringId] -
                   s.guitarNoteCorrection[stringId] + name + frets;
  return note >= 0 && note < s.numOfNotes ? static_cast<int>(note) : -1;
}

// x: the pointer's on the screen; a mirrored scroller runs the other way.
void scrollTo(StartScript& s, float x) {
  s.miniScreenPos = unmirroredPoint(s, {x, 0}).x;
  s.SetScreenPositions();
}

// The fret collider's number when its fret sounds: the frets behind the capo are dead.
std::optional<int> liveColliderName(const StartScript& s, const SceneObject& hit, int stringId) {
  std::optional<int> name = parseDecimalInt(hit.name());
  if (!name || behindCapo(s, stringId, *name)) return std::nullopt;
  return name;
}

// A stroke on the strip: the open note in "ready", the current chord's note in the chord modes,
// both above the capo.
void strikeStrip(StartScript& s, const SceneObject& hit, int stringId) {
  std::optional<int> name = parseDecimalInt(hit.name());
  if (!name) return;
  int openNote = noteOf(s, stringId, *name, s.capoFret);
  if (s.mainMode == kModeReady) {
    s.StartPlayNote(openNote, stringId, "special");
    return;
  }
  int fret = s.currentChordStrings[stringId - 1];
  if (fret == kNotPlayed || openNote < 0) return;
  int chordNote = openNote + fret;
  if (chordNote < 0 || chordNote >= s.numOfNotes) return;
  s.specialId[stringId] = chordNote;
  s.StartPlayNote(chordNote, stringId, "special");
}

// Chord buttons are named 1..25, one for each slot of the current group.
void selectChord(StartScript& s, const SceneObject& hit) {
  std::optional<int> number = parseDecimalInt(hit.name());
  if (!number || *number < 1 || *number > kChordsPerGroup) return;
  s.selectedChordId = *number - 1;
  const ChordRow& row = s.chordNoteIds[s.selectedChordId];
  for (int j = 0; j < kStringCount; ++j) s.currentChordStrings[j] = row[j];
}

}  // namespace

SceneObject* pickCollider(StartScript& s, Vec2 at) {
  PickHit hit = s.platform.picker->pick(unmirroredPoint(s, at));
  if (hit.object == nullptr || !hit.hasCollider) return nullptr;
  s.tagString = hit.object->tag();
  return hit.object;
}

SceneObject* pickUnderMenus(StartScript& s, Vec2 at) {
  PickHit hit = s.platform.picker->pick(unmirroredPoint(s, at));
  if (hit.object == nullptr || !hit.hasCollider) return nullptr;
  bool drawnOver = hit.object->tag() == "Player" || tagNumber(hit.object->tag()) >= 7;
  if (!drawnOver && s.platform.picker->menuControlAt(at)) return nullptr;
  s.tagString = hit.object->tag();
  return hit.object;
}

int fretStringOf(const SceneObject& hit) {
  int tag = tagNumber(hit.tag());
  return tag <= 6 ? tag : 0;
}

int fretNoteOf(const StartScript& s, const SceneObject& hit) {
  int string = fretStringOf(hit);
  if (string == 0) return -1;
  std::optional<int> name = liveColliderName(s, hit, string);
  return name ? noteOf(s, string, *name) : -1;
}

bool isStripString(const SceneObject& hit) {
  return tagNumber(hit.tag()) >= 7;
}

// A finger that comes down, or a mouse press.
void pressOn(StartScript& s, SceneObject& hit, float x) {
  int tag = tagNumber(hit.tag());
  if (tag >= 1 && tag <= 6) {
    if (std::optional<int> name = liveColliderName(s, hit, tag)) {
      s.StartPlayNote(noteOf(s, tag, *name), tag, "standard");
    }
  } else if (tag >= 7) {
    strikeStrip(s, hit, tag - 6);
  } else if (hit.tag() == "Player") {
    selectChord(s, hit);
  } else if (&hit == s.miniGuitar) {
    scrollTo(s, x);
  } else if (&hit == s.smallerGuitar) {
    s.SetGuitarScale(0.1f);
  } else if (&hit == s.biggerGuitar) {
    s.SetGuitarScale(-0.1f);
  }
}

// A finger sliding: it starts a note only when it reaches one that was not just started.
void moveOn(StartScript& s, SceneObject& hit, float x) {
  int tag = tagNumber(hit.tag());
  if (tag >= 1 && tag <= 6) {
    std::optional<int> name = liveColliderName(s, hit, tag);
    if (!name) return;
    int note = noteOf(s, tag, *name);
    if (note < 0 || note == s.lastNoteId) return;
    s.StartPlayNote(note, tag, "standard");
  } else if (tag >= 7) {
    int stringId = tag - 6;
    if (s.lastNoteId == s.specialId[stringId]) return;
    if (s.mainMode == kModeReady) {
      s.StartPlayNote(s.specialId[stringId], stringId, "special");
    } else {
      strikeStrip(s, hit, stringId);
    }
  } else if (&hit == s.miniGuitar) {
    scrollTo(s, x);
  }
}

// A finger lifting (or a mouse release, which has no scroller row) releases the fret under it.
// Anything else lets its notes ring: a quick tap on the strip must not cut the strum short, and
// the no-touch sweep releases every held note once the last finger is up. A dead fret behind
// the capo sounds nothing, so lifting from it releases nothing either.
void liftFrom(StartScript& s, SceneObject& hit, float x, bool scrolls) {
  int tag = tagNumber(hit.tag());
  if (tag >= 1 && tag <= 6) {
    if (std::optional<int> name = liveColliderName(s, hit, tag)) {
      s.StopPlayNote(noteOf(s, tag, *name), tag);
    }
  } else if (scrolls && &hit == s.miniGuitar) {
    scrollTo(s, x);
  }
}

namespace {

void sweepWhenNoTouch(StartScript& s) {
  int counter = s.touchCounter;
  s.touchCounter = counter + 1;
  if (counter == 0) {
    for (int i = 0; i < kFingerSlots; ++i) {
      if (s.stringKeys[i] != 0) s.StopPlayNote(s.fingerKeys[i], s.stringKeys[i]);
    }
  }
  if (s.touchCounter > 20) s.touchCounter = 0;
}

// The trail of a touch's finger: the one it has had since it came down, or a free one for a
// finger not seen before. A finger that comes down starts its trail afresh, once a strike the
// trail still holds has struck. More fingers than trails share them by id.
StartScript::TouchTrail& trailOf(StartScript& s, const Touch& touch) {
  StartScript::TouchTrail* trail = nullptr;
  for (StartScript::TouchTrail& t : s.touchTrails) {
    if (t.inUse && t.fingerId == touch.fingerId) trail = &t;
  }
  bool fresh = trail == nullptr || touch.phase == TouchPhase::Began;
  for (StartScript::TouchTrail& t : s.touchTrails) {
    if (trail == nullptr && !t.inUse) trail = &t;
  }
  if (trail == nullptr) {
    trail = &s.touchTrails[static_cast<size_t>((touch.fingerId % kFingerSlots + kFingerSlots) %
                                               kFingerSlots)];
  }
  if (fresh) {
    strikeHeld(s, trail->held);
    *trail = {.inUse = true, .fingerId = touch.fingerId};
  }
  return *trail;
}

// A finger that lifts while it bends its string onto a fret of another lifts from its own
// string: that note ends, the other string's is none of its business.
bool liftFromHeldFret(StartScript& s, const StartScript::FretHold& hold, const SceneObject& hit,
                      Vec2 at) {
  int held = heldStringOf(s, hold);
  int under = fretStringOf(hit);
  if (held == 0 || under == 0 || under == held) return false;
  if (std::fabs(at.y - hold.pressedAt.y) > kLetGoRows * hold.rowHeight) return false;
  s.StopPlayNote(s.fingerKeys[held], held);
  return true;
}

void handleTouch(StartScript& s, const Touch& touch) {
  if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved &&
      touch.phase != TouchPhase::Ended) {
    if (touch.phase == TouchPhase::Canceled) trailOf(s, touch).inUse = false;
    return;
  }
  StartScript::TouchTrail& trail = trailOf(s, touch);
  Vec2 from = trail.at;
  double fromSeconds = trail.seconds;
  trail.at = touch.position;
  trail.seconds = s.platform.input->seconds();
  if (touch.phase == TouchPhase::Moved) strikeHeldAtSpeed(s, trail.held, touch.position);
  if (touch.phase == TouchPhase::Ended) {
    strikeHeld(s, trail.held);
    trail.inUse = false;
  }
  SceneObject* hit = touch.phase == TouchPhase::Moved ? pickCollider(s, touch.position)
                                                      : pickUnderMenus(s, touch.position);
  if (touch.phase == TouchPhase::Moved && holdFretAt(s, trail.hold, hit, touch.position)) return;
  if (hit == nullptr) return;
  if (touch.phase == TouchPhase::Began) {
    pressOrHold(s, trail.held, *hit, touch.position);
    if (s.fingerBends == "yes") beginFretHold(s, trail.hold, *hit, touch.position);
  } else if (touch.phase == TouchPhase::Moved) {
    strumOnto(s, *hit, from, fromSeconds, touch.position);
  } else if (!liftFromHeldFret(s, trail.hold, *hit, touch.position)) {
    liftFrom(s, *hit, touch.position.x, true);
  }
}

void processTouches(StartScript& s) {
  Input& input = *s.platform.input;
  if (input.touchCount() == 0) {
    for (StartScript::TouchTrail& trail : s.touchTrails) trail.inUse = false;
    sweepWhenNoTouch(s);
    return;
  }
  s.touchCounter = 0;
  for (int i = 0; i < input.touchCount(); ++i) handleTouch(s, input.touch(i));
}

}  // namespace

void StartScript::ProcessInput() {
  if (!isPlayMode(mainMode)) {
    mouseFinger = {};  // its release may come in a mode that reads no input
    for (auto& held : heldKeyNotes) held.clear();  // and so may the keys
    return;
  }
  Input& input = *platform.input;
  if (input.isPhone()) {
    processTouches(*this);
    if (input.keyDown(Key::Escape)) {
      platform.application->setRunInBackground(false);
      platform.application->quit();
    }
  } else {
    placePalm(*this);
    playMouse(*this);
    playKeyboard(*this);
  }
}

// The intro moves the guitar; on the phone, with no finger down, the sweep counts frames until it
// has released every string still marked as sounding.
bool StartScript::animating() const {
  if (mainMode == kModeDemo) return true;
  const Input& input = *platform.input;
  if (!input.isPhone() || input.touchCount() > 0) return false;
  for (int stringId = 1; stringId <= 6; ++stringId) {
    if (stringKeys[stringId] != 0) return true;
  }
  return false;
}

}  // namespace plectrum
