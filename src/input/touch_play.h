// What touches and the mouse share: picking for a press or a lift, and what a finger does when
// it comes down on, moves onto or lifts from a pick target.
#pragma once

#include "platform/types.h"

namespace plectrum {

class SceneObject;
class StartScript;

// The hit of a ray at a screen point (where the scene is drawn there, mirrored or not), with its
// tag kept in tagString; nullptr when nothing with a collider is there.
SceneObject* pickCollider(StartScript& s, Vec2 at);
// As pickCollider, for a finger coming down or lifting: a menu control drawn over the scene
// takes the point for itself, except over what the menus label rather than cover: a chord
// button, which chooses the chord together with its tile of the rhythm grid, and a string of the
// strip, under its note label.
SceneObject* pickUnderMenus(StartScript& s, Vec2 at);

void pressOn(StartScript& s, SceneObject& hit, float x);
void moveOn(StartScript& s, SceneObject& hit, float x);
// scrolls: whether lifting over the neck scroller scrolls (touches do, the mouse does not).
void liftFrom(StartScript& s, SceneObject& hit, float x, bool scrolls);

// The string (1..6) of a fret collider; 0 for any other object.
int fretStringOf(const SceneObject& hit);
// The note a fret collider sounds in the current tuning; -1 behind the capo, outside the note
// table, or for any other object.
int fretNoteOf(const StartScript& s, const SceneObject& hit);
// Whether the object is one of the strip's six strings.
bool isStripString(const SceneObject& hit);

// The mouse as one finger: its press, drag and release in this frame.
void playMouse(StartScript& s);

}  // namespace plectrum
