// A press of the mouse, or a finger, held on a fret, as a fretting finger: moved across the
// string it bends the note up (two semitones at one string's row, as a string pushed to its
// neighbour), moved along it onto another fret it slides there by legato (or picks the fret again
// when legato is off), and a small back-and-forth along the string shakes the pitch (vibrato).
// Pushed past a row and a half across, the string is let go and the drag goes on as any drag
// does; so it does once another pick (a key, another finger) takes the string. Each finger holds
// a fret of its own. Main thread.
#pragma once

#include "core/start_script.h"
#include "platform/types.h"

namespace plectrum {

class SceneObject;

inline constexpr float kFullBendSemitones = 2.0f;  // at one row across the string
inline constexpr float kLetGoRows = 1.5f;
inline constexpr float kVibratoSemitones = 1.5f;  // per row's height moved along the string
inline constexpr float kVibratoRunRows = 0.35f;   // the longest run one way that still shakes

// After a press on a fret: holds it when its string now sounds the note the press picked.
void beginFretHold(StartScript& s, StartScript::FretHold& hold, const SceneObject& hit, Vec2 at);
// A point of the drag's path and what lies under it (nullptr: nothing). True when the held
// fret took the point, which then does nothing else.
bool holdFretAt(StartScript& s, StartScript::FretHold& hold, const SceneObject* hit, Vec2 at);
// The string the hold still moves: 0 once it let go, or once another pick took the string.
int heldStringOf(const StartScript& s, const StartScript::FretHold& hold);

}  // namespace plectrum
