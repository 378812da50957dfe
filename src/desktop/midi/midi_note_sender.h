// The guitar's notes sent out as MIDI: note on and off at the note's pitch (note id k is MIDI
// note k + 24, so the low E string is 40) and velocity, each string on a channel of its own
// (1..6, as guitar MIDI controllers send, so a receiver can bend or mute one string), or all on
// channel 1. A note off always goes to the channel its note on went to.
#pragma once

#include <array>
#include <functional>

#include "desktop/audio/note_tap.h"
#include "engine/midi_messages.h"

namespace plectrum::desktop {

class MidiNoteSender : public NoteListener {
 public:
  using Send = std::function<void(const engine::MidiMessage&)>;
  explicit MidiNoteSender(Send send);

  void setOneChannel(bool oneChannel) { oneChannel_ = oneChannel; }
  bool oneChannel() const { return oneChannel_; }

  void noteOn(int stringId, int noteId, int velocity) override;
  void noteOff(int stringId, int noteId) override;

  // All Notes Off on every channel the guitar sends on.
  void allNotesOff();

 private:
  Send send_;
  bool oneChannel_ = false;
  std::array<int, 7> channelOfNote_{};  // per string, the channel of its sounding note
};

}  // namespace plectrum::desktop
