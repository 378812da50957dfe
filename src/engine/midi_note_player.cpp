// From MIDI messages to live notes on the guitar's strings.
#include "engine/midi_note_player.h"

#include <algorithm>

#include "engine/audio_format.h"
#include "engine/midi_messages.h"
#include "engine/note_velocity.h"
#include "engine/string_choice.h"
#include "platform/default_tuning.h"

namespace plectrum::engine {

namespace {

constexpr float kMaxWheelVibratoSemitones = 0.5f;

}  // namespace

MidiNotePlayer::MidiNotePlayer(LiveNotes& notes) : notes_(notes) {
  for (int s = 0; s <= 6; ++s) {
    openNotes_[s].store(kDefaultFirstNoteId + kDefaultStringOffsets[s], std::memory_order_relaxed);
    shown_[s].store(-1, std::memory_order_relaxed);
  }
}

void MidiNotePlayer::setOpenNotes(const std::array<int, 7>& openNotes, int frets) {
  for (int s = 1; s <= 6; ++s) openNotes_[s].store(openNotes[s], std::memory_order_relaxed);
  frets_.store(frets, std::memory_order_relaxed);
}

void MidiNotePlayer::setStringChoice(MidiStringChoice choice) {
  choice_.store(choice, std::memory_order_relaxed);
}

void MidiNotePlayer::setBaseChannel(int channel) {
  baseChannel_.store(std::clamp(channel, kFirstBaseChannel, kLastBaseChannel),
                     std::memory_order_relaxed);
}

void MidiNotePlayer::handle(const uint8_t* bytes, size_t size, int64_t arrivalNs) {
  MidiEvent event;
  if (!readChannelMessage(bytes, size, event)) return;
  if (event.kind == kMidiNoteOn && event.data2 > 0) {
    noteOn(event.channel, event.data1, event.data2, arrivalNs);
  } else if (event.kind == kMidiNoteOn || event.kind == kMidiNoteOff) {
    noteOff(event.channel, event.data1);  // a note on at velocity 0 is a note off
  } else if (event.kind == kMidiControlChange) {
    control(event.channel, event.data1, event.data2);
  } else if (event.kind == kMidiPitchBend) {
    pitchBend(event.channel,
              semitonesOfPitchBend(event.data1, event.data2, bendRanges_[event.channel].range()));
  }
}

void MidiNotePlayer::noteOn(int channel, int midiNote, int velocity, int64_t arrivalNs) {
  int noteId = midiNote - kMidiOfNoteZero;
  if (noteId < 0 || noteId >= kNoteCount) return;
  int stringId = stringOfNote(channel, noteId);
  if (stringId == 0) return;  // beyond every string's frets
  if (strings_[stringId].note >= 0 && strings_[stringId].note != noteId)
    endString(stringId);  // a string sounds one note at a time
  notes_.setStringBend(stringId, channelBends_[channel]);
  notes_.setStringVibrato(stringId, channelVibrato_[channel]);
  notes_.start(stringId, noteId, velocityGain(velocity), arrivalNs, velocity);
  hold(stringId, noteId, channel);
}

template <class Apply>
void MidiNotePlayer::forChannelStrings(int channel, Apply apply) {
  for (int s = 1; s <= 6; ++s) {
    if (strings_[s].note >= 0 && strings_[s].channel == channel) apply(s);
  }
  // The channel's own string takes it while silent too, so its release tail and next note agree.
  if (choice_.load(std::memory_order_relaxed) == MidiStringChoice::kChannelPerString) {
    int own = stringOfChannel(channel, baseChannel_.load(std::memory_order_relaxed));
    if (own != 0 && strings_[own].note < 0) apply(own);
  }
}

void MidiNotePlayer::pitchBend(int channel, float semitones) {
  channelBends_[channel] = semitones;
  forChannelStrings(channel, [&](int s) { notes_.setStringBend(s, semitones); });
}

// The wheel's full travel swings the pitch half a semitone either way.
void MidiNotePlayer::modWheel(int channel, int value) {
  float depth = kMaxWheelVibratoSemitones * static_cast<float>(value) / 127.0f;
  channelVibrato_[channel] = depth;
  forChannelStrings(channel, [&](int s) { notes_.setStringVibrato(s, depth); });
}

// The channel's string when the channel picks it and that string has a fret for the note. A
// channel outside the six, or a note the string cannot reach (a controller tuned other than the
// guitar), falls back to the choice by pitch, so nothing played is lost.
int MidiNotePlayer::stringOfNote(int channel, int noteId) const {
  if (choice_.load(std::memory_order_relaxed) == MidiStringChoice::kChannelPerString) {
    int stringId = stringOfChannel(channel, baseChannel_.load(std::memory_order_relaxed));
    if (stringId != 0 && stringReaches(openNotes_[stringId].load(std::memory_order_relaxed), noteId,
                                       frets_.load(std::memory_order_relaxed)))
      return stringId;
  }
  return stringByPitch(noteId);
}

int MidiNotePlayer::stringByPitch(int noteId) const {
  // The same note again is struck again on the string that holds it.
  int held = stringHolding(noteId);
  if (held != 0) return held;
  std::array<int, 7> open{};
  std::array<bool, 7> busy{};
  for (int s = 1; s <= 6; ++s) {
    open[s] = openNotes_[s].load(std::memory_order_relaxed);
    busy[s] = strings_[s].note >= 0;
  }
  return chooseString(noteId, open, busy, frets_.load(std::memory_order_relaxed));
}

void MidiNotePlayer::noteOff(int channel, int midiNote) {
  int noteId = midiNote - kMidiOfNoteZero;
  // A unison on two strings ends on the channel's own string; otherwise wherever the note is.
  int stringId = 0;
  if (choice_.load(std::memory_order_relaxed) == MidiStringChoice::kChannelPerString) {
    int own = stringOfChannel(channel, baseChannel_.load(std::memory_order_relaxed));
    if (own != 0 && strings_[own].note == noteId && noteId >= 0) stringId = own;
  }
  if (stringId == 0) stringId = stringHolding(noteId);
  if (stringId == 0) return;
  if (sustain_) {
    strings_[stringId].sustained = true;
  } else {
    endString(stringId);
  }
}

void MidiNotePlayer::control(int channel, int controller, int value) {
  if (bendRanges_[channel].control(controller, value)) return;
  if (controller == kMidiModWheel) {
    modWheel(channel, value);
    return;
  }
  if (controller == kMidiSustainPedal) {
    sustain_ = value >= 64;
    if (!sustain_) releaseSustained();
  } else if (controller == kMidiAllNotesOff || controller == kMidiAllSoundOff) {
    endAll();
  }
}

void MidiNotePlayer::releaseSustained() {
  for (int s = 1; s <= 6; ++s) {
    if (strings_[s].note >= 0 && strings_[s].sustained) endString(s);
  }
}

void MidiNotePlayer::endString(int stringId) {
  notes_.release(stringId, strings_[stringId].note);
  strings_[stringId] = StringState{};
  show(stringId, -1);
}

void MidiNotePlayer::endAll() {
  notes_.releaseAll();
  for (int s = 1; s <= 6; ++s) {
    strings_[s] = StringState{};
    show(s, -1);
  }
}

int MidiNotePlayer::stringHolding(int noteId) const {
  for (int s = 1; s <= 6; ++s) {
    if (strings_[s].note == noteId && noteId >= 0) return s;
  }
  return 0;
}

void MidiNotePlayer::hold(int stringId, int noteId, int channel) {
  strings_[stringId] = {.note = noteId, .sustained = false, .channel = channel};
  show(stringId, noteId);
}

void MidiNotePlayer::show(int stringId, int noteId) {
  if (shown_[stringId].exchange(noteId, std::memory_order_release) == noteId) return;
  if (!displayChanged_.exchange(true, std::memory_order_acq_rel) && wake_) wake_();
}

}  // namespace plectrum::engine
