// Moving a sounding note's pitch without a new pick: legato (slides, hammer-ons and pull-offs),
// bends and vibrato. The string's voice that was picked keeps sounding; its pitch follows the
// note it now plays plus the bend and vibrato. A new pick on the string, or its note's release,
// ends the articulation. Main thread.
#pragma once

namespace plectrum {

class StartScript;

// The note the string sounds now: the legato note, or the picked one; -1 when silent.
int soundingNoteOf(const StartScript& s, int stringId);

// Plays `noteId` on the string by legato when the string holds a picked note within reach (an
// octave either way): true when it did; false leaves the caller to pick it.
bool playLegato(StartScript& s, int stringId, int noteId);
// Back to the picked note (a pull-off to the open fret's note held beneath, or the end of a
// slide's move); nothing when the string is not moved by legato.
void returnLegato(StartScript& s, int stringId, int noteId);

// The bend of the string's sounding note, in semitones.
void bendString(StartScript& s, int stringId, float semitones);
// Vibrato: moves the string's pitch by `semitones` more, within ±kMaxVibratoSemitones; each
// fixed step takes back part of it, so the pitch follows the hand's back-and-forth and settles
// in tune when the hand rests.
inline constexpr float kMaxVibratoSemitones = 0.5f;
void shakeString(StartScript& s, int stringId, float semitones);
// Fixed step: every string's vibrato settles a little (to a tenth within 0.3 s).
void settleVibrato(StartScript& s);
// Ends the string's vibrato at once: a slide onto a new fret, or the string let go.
void steadyString(StartScript& s, int stringId);

// Forgets the string's articulation: a new pick, or the note ended.
void clearArticulation(StartScript& s, int stringId);

}  // namespace plectrum
