// Legato, bends and vibrato as one pitch offset of the picked note's voice.
#include "fretboard/articulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/start_script.h"

namespace plectrum {

namespace {

// A voice reads its sample at most an octave from its own pitch.
constexpr int kLegatoReach = 12;
// Vibrato kept per fixed step of 20 ms (a tenth after 0.3 s), and below which it is gone.
constexpr float kVibratoKept = 0.86f;
constexpr float kSettledVibrato = 0.002f;

AudioVoice& voiceAt(StartScript& s, int noteId, int stringId) {
  return *s.voicesOf(stringId)[noteId]->audioVoice();
}

// Whether the string's picked note still sounds and is held (not yet in its release).
bool pickedNoteHeld(const StartScript& s, int stringId) {
  int note = s.fingerKeys[stringId];
  return note >= 0 && s.stringKeys[stringId] == stringId && s.stopIds[note][stringId] <= 0;
}

void applyPitch(StartScript& s, int stringId) {
  StartScript::StringArticulation& a = s.articulation[stringId];
  int picked = s.fingerKeys[stringId];
  if (picked < 0) return;
  float legato = a.soundingNote >= 0 ? static_cast<float>(a.soundingNote - picked) : 0.0f;
  voiceAt(s, picked, stringId).setPitchBend(legato + a.bend + a.vibrato);
}

std::string playMessage(const StartScript& s, int stringId, int noteId) {
  return "S. " + std::to_string(stringId) + "\n" + s.allNote[noteId];
}

}  // namespace

int soundingNoteOf(const StartScript& s, int stringId) {
  const StartScript::StringArticulation& a = s.articulation[stringId];
  if (a.soundingNote >= 0 && a.voiceNote == s.fingerKeys[stringId]) return a.soundingNote;
  return s.stringKeys[stringId] == stringId ? s.fingerKeys[stringId] : -1;
}

bool playLegato(StartScript& s, int stringId, int noteId) {
  if (noteId < 0 || noteId >= s.numOfNotes || !pickedNoteHeld(s, stringId)) return false;
  int picked = s.fingerKeys[stringId];
  if (std::abs(noteId - picked) > kLegatoReach) return false;
  StartScript::StringArticulation& a = s.articulation[stringId];
  if (a.voiceNote != picked) a = {.voiceNote = picked};
  a.soundingNote = noteId == picked ? -1 : noteId;
  s.lastNoteId = noteId;
  s.mainMessage = playMessage(s, stringId, noteId);
  applyPitch(s, stringId);
  return true;
}

void returnLegato(StartScript& s, int stringId, int noteId) {
  StartScript::StringArticulation& a = s.articulation[stringId];
  if (a.voiceNote != s.fingerKeys[stringId] || a.soundingNote < 0) return;
  playLegato(s, stringId, noteId);
}

// The articulation of the string's picked note, begun afresh when the note is a new one.
static StartScript::StringArticulation* heldArticulation(StartScript& s, int stringId) {
  if (!pickedNoteHeld(s, stringId)) return nullptr;
  StartScript::StringArticulation& a = s.articulation[stringId];
  if (a.voiceNote != s.fingerKeys[stringId]) a = {.voiceNote = s.fingerKeys[stringId]};
  return &a;
}

void bendString(StartScript& s, int stringId, float semitones) {
  StartScript::StringArticulation* a = heldArticulation(s, stringId);
  if (a == nullptr || a->bend == semitones) return;
  a->bend = semitones;
  applyPitch(s, stringId);
}

void shakeString(StartScript& s, int stringId, float semitones) {
  StartScript::StringArticulation* a = heldArticulation(s, stringId);
  if (a == nullptr || semitones == 0.0f) return;
  a->vibrato = std::clamp(a->vibrato + semitones, -kMaxVibratoSemitones, kMaxVibratoSemitones);
  applyPitch(s, stringId);
}

void steadyString(StartScript& s, int stringId) {
  StartScript::StringArticulation* a = heldArticulation(s, stringId);
  if (a == nullptr || a->vibrato == 0.0f) return;
  a->vibrato = 0.0f;
  applyPitch(s, stringId);
}

void settleVibrato(StartScript& s) {
  for (int string = 1; string <= 6; ++string) {
    StartScript::StringArticulation& a = s.articulation[string];
    if (a.vibrato == 0.0f || a.voiceNote != s.fingerKeys[string]) continue;
    a.vibrato = std::fabs(a.vibrato) < kSettledVibrato ? 0.0f : a.vibrato * kVibratoKept;
    applyPitch(s, string);
  }
}

void clearArticulation(StartScript& s, int stringId) {
  s.articulation[stringId] = {};
}

}  // namespace plectrum
