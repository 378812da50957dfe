// Note events to MIDI messages.
#include "desktop/midi/midi_note_sender.h"

#include <utility>

#include "engine/audio_format.h"

namespace plectrum::desktop {

MidiNoteSender::MidiNoteSender(Send send) : send_(std::move(send)) {}

void MidiNoteSender::noteOn(int stringId, int noteId, int velocity) {
  int channel = oneChannel_ ? 1 : stringId;
  channelOfNote_[stringId] = channel;
  send_(engine::noteOnMessage(channel, engine::midiNoteOf(noteId), velocity));
}

void MidiNoteSender::noteOff(int stringId, int noteId) {
  int channel = channelOfNote_[stringId] != 0 ? channelOfNote_[stringId] : stringId;
  send_(engine::noteOffMessage(channel, engine::midiNoteOf(noteId)));
}

void MidiNoteSender::allNotesOff() {
  for (int channel = 1; channel <= engine::kStringCount; ++channel) {
    send_(engine::controlChangeMessage(channel, engine::kMidiAllNotesOff, 0));
  }
}

}  // namespace plectrum::desktop
