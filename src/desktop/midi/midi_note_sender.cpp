// Note events to MIDI messages.
#include "desktop/midi/midi_note_sender.h"

#include <algorithm>
#include <utility>

#include "engine/audio_format.h"
#include "engine/string_choice.h"

namespace plectrum::desktop {

// Turns the guitar's note events into MIDI messages and hands each to the send function given at
// construction. A note on takes its string's channel from the current settings and remembers it in
// channelOfNote_. Note offs and bends read it back, so a change of base channel, order or
// one-channel mode in mid-note can't strand that note. bendRange() and allNotesOff() bypass that
// memory and cover every MIDI channel.
MidiNoteSender::MidiNoteSender(Send send) : send_(std::move(send)) {}

void MidiNoteSender::setBaseChannel(int channel) {
  // The last string in the order sits five channels above the base, so a base of 11 reaches
  // channel 16, MIDI's highest.
  baseChannel_ = std::clamp(channel, engine::kFirstBaseChannel, engine::kLastBaseChannel);
}

// Our string 1 is the low E; the guitar's string 1 is the high E.
int MidiNoteSender::ownChannelOf(int stringId) const {
  int offset =
      order_ == MidiStringOrder::kHighEFirst ? engine::kStringCount - stringId : stringId - 1;
  return baseChannel_ + offset;
}

int MidiNoteSender::channelOf(int stringId) const {
  return oneChannel_ ? 1 : ownChannelOf(stringId);
}

StringChannels MidiNoteSender::stringChannels() const {
  StringChannels channels{};
  for (int s = 1; s <= engine::kStringCount; ++s) channels[s] = ownChannelOf(s);
  return channels;
}

void MidiNoteSender::noteOn(int stringId, int noteId, int velocity) {
  int channel = channelOf(stringId);
  channelOfNote_[stringId] = channel;
  send_(engine::noteOnMessage(channel, engine::midiNoteOf(noteId), velocity));
}

void MidiNoteSender::noteOff(int stringId, int noteId) {
  // 0 means the string has sent no note on yet. A note off doesn't clear the entry, so a later
  // bend still follows the last note's channel.
  int channel = channelOfNote_[stringId] != 0 ? channelOfNote_[stringId] : channelOf(stringId);
  send_(engine::noteOffMessage(channel, engine::midiNoteOf(noteId)));
}

void MidiNoteSender::pitchBend(int stringId, float semitones) {
  int channel = channelOfNote_[stringId] != 0 ? channelOfNote_[stringId] : channelOf(stringId);
  send_(engine::pitchBendMessage(channel, semitones, engine::kDefaultBendRangeSemitones));
}

void MidiNoteSender::bendRange() {
  for (int channel = 1; channel <= engine::kMidiChannels; ++channel) {
    for (const engine::MidiMessage& message :
         engine::bendRangeMessages(channel, static_cast<int>(engine::kDefaultBendRangeSemitones)))
      send_(message);
  }
}

// The channels and their order may have changed while notes sounded: every channel a note may
// still sound on.
void MidiNoteSender::allNotesOff() {
  for (int channel = 1; channel <= engine::kMidiChannels; ++channel) {
    send_(engine::controlChangeMessage(channel, engine::kMidiAllNotesOff, 0));
  }
}

}  // namespace plectrum::desktop
