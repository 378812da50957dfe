// Gathering MIDI input's notes into chords.
#include "engine/midi_chord_catcher.h"

#include <bit>

#include "engine/midi_messages.h"

namespace plectrum::engine {

// Note 60 is bit 60 of word 0, note 64 bit 0 of word 1; the index stays inside the two words only
// for notes 0..127.
void MidiChordCatcher::put(Keys& keys, int note, bool on) {
  uint64_t bit = uint64_t{1} << (note % 64);
  keys[note / 64] = on ? keys[note / 64] | bit : keys[note / 64] & ~bit;
}

int MidiChordCatcher::count(const Keys& keys) {
  return std::popcount(keys[0]) + std::popcount(keys[1]);
}

void MidiChordCatcher::handle(const uint8_t* bytes, size_t size, int64_t arrivalNs) {
  MidiEvent event;
  if (!readChannelMessage(bytes, size, event) || event.data1 > 127) {
    player_.handle(bytes, size, arrivalNs);
    return;
  }
  if (event.kind == kMidiNoteOn && event.data2 > 0) {
    noteOn(bytes, size, event.channel, event.data1, arrivalNs);
  } else if (event.kind == kMidiNoteOn || event.kind == kMidiNoteOff) {
    noteOff(bytes, size, event.data1);
  } else {
    if (event.kind == kMidiControlChange &&
        (event.data1 == kMidiAllNotesOff || event.data1 == kMidiAllSoundOff)) {
      // Emptying the group too keeps a note struck just after from joining keys that were ended.
      group_ = {};
      chordKeys_ = {};
      groupIsChord_ = false;
      publish();
    }
    player_.handle(bytes, size, arrivalNs);
  }
}

void MidiChordCatcher::noteOn(const uint8_t* bytes, size_t size, int channel, int note,
                              int64_t arrivalNs) {
  // The window runs from the group's first note, not its latest: with strikes at 0, 20 and 35 ms
  // the third opens a new group. A group whose keys are all up cannot be joined either.
  bool joins = chordMode() && count(group_) > 0 && arrivalNs - groupStartNs_ <= kChordGatherNs;
  if (!joins) {
    // A new group: its first note sounds alone until another joins it.
    group_ = {};
    // chordKeys_ is left alone, so a chord still held stays published while this note sounds by
    // itself.
    groupIsChord_ = false;
    put(group_, note, true);
    groupStartNs_ = arrivalNs;
    firstNote_ = note;
    firstChannel_ = channel;
    player_.handle(bytes, size, arrivalNs);
    return;
  }
  put(group_, note, true);
  if (!groupIsChord_) {
    groupIsChord_ = true;
    // Only the first note ever reached the player, so this is the one off it needs; later chord
    // notes are kept from it.
    MidiMessage off = noteOffMessage(firstChannel_, firstNote_);
    player_.handle(off.data(), off.size(), arrivalNs);
  }
  chordKeys_ = group_;
  publish();
}

void MidiChordCatcher::noteOff(const uint8_t* bytes, size_t size, int note) {
  put(group_, note, false);
  if (!has(chordKeys_, note)) {
    player_.handle(bytes, size, 0);
    return;
  }
  // A chord with a key let go is a chord no more: the rest rings until its keys are up.
  put(chordKeys_, note, false);
  // Of three keys, the first let go leaves two published and the second empties the set.
  if (count(chordKeys_) < 2) chordKeys_ = {};
  publish();
}

void MidiChordCatcher::publish() {
  bool changed = chord_[0].exchange(chordKeys_[0], std::memory_order_acq_rel) != chordKeys_[0];
  // The exchange stands left of || so that the second word is stored even when the first has
  // already changed.
  changed =
      chord_[1].exchange(chordKeys_[1], std::memory_order_acq_rel) != chordKeys_[1] || changed;
  if (changed && wake_) wake_();
}

}  // namespace plectrum::engine
