// Starting and stopping notes, and the fixed-step volume envelope that shapes every voice; the
// notes MIDI input sounds, named in the status line as a click on the neck names its note.
#include "core/start_script.h"
#include "fretboard/articulation.h"
#include "fretboard/intro.h"
#include "platform/screen_modes.h"

namespace plectrum {

namespace {

AudioVoice& voiceAt(StartScript& s, int noteId, int stringId) {
  return *s.voicesOf(stringId)[noteId]->audioVoice();
}

std::string playMessage(const StartScript& s, int stringId, int noteId) {
  return "S. " + std::to_string(stringId) + "\n" + s.allNote[noteId];
}

// The volume rises by the attack step up to full; at full the attack is over.
void attack(StartScript& s, AudioVoice& voice, float& mark) {
  float raised = voice.volume() + s.volumeAttackStep;
  voice.setVolume(raised <= 1.0f ? raised : 1.0f);
  if (voice.volume() >= 1.0f) mark = 0.0f;
}

// The volume falls by the release step down to silence; at silence the voice stops. The string
// stays marked as sounding when it has started another note since: that note is still to be
// released when the string plays again or the fingers lift, or it would ring on to its end.
void release(StartScript& s, AudioVoice& voice, float& mark, int noteId, int stringId) {
  float lowered = voice.volume() - s.volumeReleaseStep;
  voice.setVolume(lowered >= 0.0f ? lowered : 0.0f);
  if (voice.volume() <= 0.0f) {
    voice.stop();
    mark = 0.0f;
    if (s.fingerKeys[stringId] == noteId) s.stringKeys[stringId] = 0;
  }
}

bool anyMarked(const VoiceMarks& marks) {
  for (const auto& row : marks) {
    for (float mark : row) {
      if (mark > 0) return true;
    }
  }
  return false;
}

// A string's vibrato settles step by step once the hand rests.
bool vibratoSettling(const StartScript& s) {
  for (const StartScript::StringArticulation& string : s.articulation) {
    if (string.vibrato != 0.0f) return true;
  }
  return false;
}

}  // namespace

void StartScript::StartPlayNote(int noteId, int stringId, const std::string& tag) {
  bool special = tag == "special";
  if (twoHands == "yes") {
    if (!special) {
      // The fretting hand only chooses the note that the strip will sound. A note outside the
      // table is ignored here too: it has no name and the strip could never sound it.
      if (noteId < 0 || noteId >= numOfNotes) return;
      mainMessage = playMessage(*this, stringId, noteId);
      specialId[stringId] = noteId;
    } else {
      noteId = specialId[stringId];
    }
  }
  if (noteId < 0) return;
  if (twoHands != "no" && !special) return;
  if (noteId >= numOfNotes) return;

  lastNoteId = noteId;
  mainMessage = playMessage(*this, stringId, noteId);
  if (stringKeys[stringId] == stringId) StopPlayNote(fingerKeys[stringId], stringId);
  if (stopIds[noteId][stringId] > 0) stopIds[noteId][stringId] = 0.0f;
  clearArticulation(*this, stringId);  // a new pick sounds its own pitch
  AudioVoice& voice = voiceAt(*this, noteId, stringId);
  voice.setVolume(startAttackVolume);
  voice.setVelocity(strikeVelocity);
  voice.setPalmMute(palmMuted);
  voice.play();
  startIds[noteId][stringId] = 1.0f;
  fingerKeys[stringId] = noteId;
  stringKeys[stringId] = stringId;
}

void StartScript::StopPlayNote(int noteId, int stringId) {
  if (noteId < 0 || noteId >= numOfNotes) return;
  // A note reached by legato sounds through the voice that was picked: that is the one to stop.
  const StringArticulation& moved = articulation[stringId];
  if (moved.soundingNote == noteId && moved.voiceNote == fingerKeys[stringId]) {
    noteId = moved.voiceNote;
  }
  if (startIds[noteId][stringId] > 0) startIds[noteId][stringId] = 0.0f;
  stopIds[noteId][stringId] = 1.0f;
  stringKeys[stringId] = 0;
}

void StartScript::FixedTick() {
  if (mainMode == kModeDemo) {
    playIntroStep(*this);
    return;
  }
  for (int i = 0; i < numOfNotes; ++i) {
    for (int s = 1; s <= 6; ++s) {
      float& startMark = startIds[i][s];
      float& stopMark = stopIds[i][s];
      if (!(startMark > 0) && !(stopMark > 0)) continue;
      AudioVoice& voice = voiceAt(*this, i, s);
      if (startMark > 0) attack(*this, voice, startMark);
      if (stopMark > 0) release(*this, voice, stopMark, i, s);
    }
  }
  settleVibrato(*this);
}

// The intro's steps, and the envelope of any voice in its attack or its release.
bool StartScript::fixedStepsWanted() const {
  return mainMode == kModeDemo || anyMarked(startIds) || anyMarked(stopIds) ||
         vibratoSettling(*this);
}

void StartScript::showMidiNotes(const std::array<int, kStringSlots>& notes,
                                const std::array<bool, kStringSlots>& struck) {
  for (int s = 1; s <= 6; ++s) {
    int noteId = notes[s];
    if (struck[s] && noteId >= 0 && noteId < static_cast<int>(allNote.size())) {
      mainMessage = playMessage(*this, s, noteId);
    }
  }
  midiNotes = notes;
}

}  // namespace plectrum
