// libasound's byte<->event codec behind plectrum's own interface.
#include "desktop/alsa_seq/sequencer_codec.h"

#include <alsa/asoundlib.h>

namespace plectrum::desktop {
namespace {

// Room for the longest decoding of one event: a registered parameter's four controller messages.
constexpr size_t kDecodedBytes = 16;
// The encoder keeps a system exclusive message whole up to this size before giving up on it.
constexpr size_t kEncoderBuffer = 256;

bool carriesNothingToPlay(const snd_seq_event_t& event) {
  switch (event.type) {
    case SND_SEQ_EVENT_SYSEX:
    case SND_SEQ_EVENT_QFRAME:
    case SND_SEQ_EVENT_CLOCK:
    case SND_SEQ_EVENT_TICK:
    case SND_SEQ_EVENT_SENSING:
      return true;
    default:
      return false;
  }
}

}  // namespace

size_t midiMessageLength(uint8_t status) {
  if (status < 0x80) return 0;
  if (status < 0xF0) return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
  switch (status) {
    case 0xF0:
      return 0;
    case 0xF1:
    case 0xF3:
      return 2;
    case 0xF2:
      return 3;
    default:
      return 1;
  }
}

SequencerCodec::SequencerCodec() {
  if (snd_midi_event_new(kEncoderBuffer, &codec_) < 0) {
    codec_ = nullptr;
    return;
  }
  // Each decoded message starts with its status byte, as the receiver reads messages one by one.
  snd_midi_event_no_status(codec_, 1);
}

SequencerCodec::~SequencerCodec() {
  if (codec_) snd_midi_event_free(codec_);
}

void SequencerCodec::encode(const uint8_t* bytes, size_t size, const EventSink& sink) {
  if (!codec_) return;
  while (size > 0) {
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    long used = snd_midi_event_encode(codec_, bytes, static_cast<long>(size), &event);
    if (used <= 0) return;
    if (event.type != SND_SEQ_EVENT_NONE) sink(event);
    bytes += used;
    size -= static_cast<size_t>(used);
  }
}

void SequencerCodec::decode(const snd_seq_event_t& event, const MessageSink& sink) {
  if (!codec_ || carriesNothingToPlay(event)) return;
  uint8_t bytes[kDecodedBytes];
  long size = snd_midi_event_decode(codec_, bytes, sizeof bytes, &event);
  for (long at = 0; at < size;) {
    size_t length = midiMessageLength(bytes[at]);
    if (length == 0 || at + static_cast<long>(length) > size) return;
    sink(bytes + at, length);
    at += static_cast<long>(length);
  }
}

}  // namespace plectrum::desktop
