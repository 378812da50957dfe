// MIDI bytes to ALSA sequencer events and back, through libasound's own codec (snd_midi_event).
// Bytes in: a stream, running status and all, each complete message one event. Events out:
// every message whole with its own status byte (a 14-bit controller or a registered parameter
// becomes its controller messages, one by one); system exclusive, clock, tick, quarter frames and
// active sensing are left out, as nothing plays them and they would only flood the receiver.
//
// Threads: one codec per thread; it keeps the stream's state (the running status) between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

typedef struct snd_seq_event snd_seq_event_t;
typedef struct snd_midi_event snd_midi_event_t;

namespace plectrum::desktop {

class SequencerCodec {
 public:
  using EventSink = std::function<void(const snd_seq_event_t& event)>;
  using MessageSink = std::function<void(const uint8_t* bytes, size_t size)>;

  // ready() is false when libasound could not make its codec (out of memory); it then does nothing.
  SequencerCodec();
  ~SequencerCodec();
  SequencerCodec(const SequencerCodec&) = delete;
  SequencerCodec& operator=(const SequencerCodec&) = delete;
  bool ready() const { return codec_ != nullptr; }

  // Each complete message of bytes, as an event with only its type, channel and values set.
  void encode(const uint8_t* bytes, size_t size, const EventSink& sink);
  // The messages an event carries; nothing for events that carry none (a new subscription...).
  void decode(const snd_seq_event_t& event, const MessageSink& sink);

 private:
  snd_midi_event_t* codec_ = nullptr;
};

// The length of a message that starts with status (1 to 3 bytes); 0 for no status or for system
// exclusive, whose length only its end byte tells.
size_t midiMessageLength(uint8_t status);

}  // namespace plectrum::desktop
