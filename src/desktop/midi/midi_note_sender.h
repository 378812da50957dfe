// The guitar's notes sent out as MIDI: note on and off at the note's pitch (note id k is MIDI
// note k + 24, so the low E string is 40) and velocity, each string on a channel of its own, so
// a receiver can bend or mute one string, or all on channel 1. The strings' channels follow the
// guitar's numbering by default, as MIDI guitars and tablature programs count: string 1, the
// high E, on the base channel and the low E on base + 5; the old order, low E first, is a
// choice. A note off always goes to the channel its note on went to, and so does a bend of the
// note, within the range of two semitones that bendRange() announces.
#pragma once

#include <array>
#include <functional>

#include "desktop/audio/midi_file.h"
#include "desktop/audio/note_tap.h"
#include "engine/midi_messages.h"
#include "engine/pitch_bend.h"

namespace plectrum::desktop {

enum class MidiStringOrder { kHighEFirst, kLowEFirst };

class MidiNoteSender : public NoteListener {
 public:
  using Send = std::function<void(const engine::MidiMessage&)>;
  explicit MidiNoteSender(Send send);

  void setOneChannel(bool oneChannel) { oneChannel_ = oneChannel; }
  bool oneChannel() const { return oneChannel_; }
  void setStringOrder(MidiStringOrder order) { order_ = order; }
  MidiStringOrder stringOrder() const { return order_; }
  // The first of the strings' six channels, clamped to 1..11.
  void setBaseChannel(int channel);
  int baseChannel() const { return baseChannel_; }

  // Each string's channel in the order and from the base channel chosen, even while every
  // string goes on channel 1: a take's MIDI file keeps the strings apart in the same order.
  StringChannels stringChannels() const;

  void noteOn(int stringId, int noteId, int velocity) override;
  void noteOff(int stringId, int noteId) override;
  void pitchBend(int stringId, float semitones) override;

  // Registered parameter 0, the bend range, on every channel the guitar may send on: for a
  // receiver that has just been connected.
  void bendRange();

  // All Notes Off on every channel the guitar may have sent on.
  void allNotesOff();

 private:
  int channelOf(int stringId) const;
  int ownChannelOf(int stringId) const;

  Send send_;
  bool oneChannel_ = false;
  MidiStringOrder order_ = MidiStringOrder::kHighEFirst;
  int baseChannel_ = 1;
  std::array<int, 7> channelOfNote_{};  // per string, the channel of its sounding note
};

}  // namespace plectrum::desktop
