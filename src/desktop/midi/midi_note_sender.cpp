// Note events to MIDI messages.
#include "desktop/midi/midi_note_sender.h"

#include <utility>

#include "engine/audio_format.h"

namespace plectrum::desktop {

MidiNoteSender::MidiNoteSender(Send send) : send_(std::move(send)) {}

void MidiNoteSender::noteOn(int stringId, int noteId, int velocity) {
  int channel = oneChannel_ ? 1 : stringId;
  channelOfNote_[stringId] = channel;
  send_(noteOnMessage(channel, midiNoteOf(noteId), velocity));
}

void MidiNoteSender::noteOff(int stringId, int noteId) {
  int channel = channelOfNote_[stringId] != 0 ? channelOfNote_[stringId] : stringId;
  send_(noteOffMessage(channel, midiNoteOf(noteId)));
}

void MidiNoteSender::allNotesOff() {
  for (int channel = 1; channel <= kStringCount; ++channel) {
    send_(controlChangeMessage(channel, kMidiAllNotesOff, 0));
  }
}

}  // namespace plectrum::desktop
