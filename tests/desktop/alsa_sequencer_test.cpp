// plectrum's client of the ALSA sequencer, in what runs without one: MIDI bytes to sequencer
// events and back, which ports are offered and under what names, the client's name, and that
// without a sequencer MIDI is off with one line saying why.
#include "desktop/alsa_seq/alsa_sequencer.h"

#include <alsa/asoundlib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/alsa_seq/sequencer_codec.h"
#include "desktop/alsa_seq/sequencer_ports.h"
#include "desktop/audio/note_tap.h"
#include "desktop/audio_listening.h"
#include "desktop/midi/midi_link.h"
#include "desktop/midi/midi_port_list.h"
#include "support/fake_services.h"

namespace plectrum::desktop {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::HasSubstr;

std::vector<snd_seq_event_t> encoded(SequencerCodec& codec, const Bytes& bytes) {
  std::vector<snd_seq_event_t> events;
  codec.encode(bytes.data(), bytes.size(),
               [&](const snd_seq_event_t& event) { events.push_back(event); });
  return events;
}

// Every message the event carries, each as its own list of bytes.
std::vector<Bytes> decoded(SequencerCodec& codec, const snd_seq_event_t& event) {
  std::vector<Bytes> messages;
  codec.decode(event, [&](const uint8_t* bytes, size_t size) {
    messages.emplace_back(bytes, bytes + size);
  });
  return messages;
}

// What the guitar sends goes out as the event other programs expect, and what comes in as that
// event reaches the player as the same bytes.
TEST(SequencerCodecTest, EachMessageIsOneEventAndComesBackAsItWent) {
  struct Case {
    Bytes bytes;
    snd_seq_event_type_t type;
    int channel;
    int first;   // note, controller or 0
    int second;  // velocity, value or the bend (-8192..8191)
  };
  const Case cases[] = {
      {{0x90, 60, 100}, SND_SEQ_EVENT_NOTEON, 0, 60, 100},
      {{0x95, 40, 1}, SND_SEQ_EVENT_NOTEON, 5, 40, 1},
      {{0x80, 60, 64}, SND_SEQ_EVENT_NOTEOFF, 0, 60, 64},
      {{0xB3, 101, 0}, SND_SEQ_EVENT_CONTROLLER, 3, 101, 0},  // RPN 0 as the output opens
      {{0xBF, 123, 0}, SND_SEQ_EVENT_CONTROLLER, 15, 123, 0},
      {{0xE0, 0x00, 0x40}, SND_SEQ_EVENT_PITCHBEND, 0, 0, 0},
      {{0xE1, 0x7F, 0x7F}, SND_SEQ_EVENT_PITCHBEND, 1, 0, 8191},
      {{0xE2, 0x00, 0x00}, SND_SEQ_EVENT_PITCHBEND, 2, 0, -8192},
  };
  SequencerCodec out, in;
  for (const Case& c : cases) {
    std::vector<snd_seq_event_t> events = encoded(out, c.bytes);
    ASSERT_EQ(events.size(), 1u) << int(c.bytes[0]);
    const snd_seq_event_t& event = events[0];
    EXPECT_EQ(event.type, c.type) << int(c.bytes[0]);
    if (c.type == SND_SEQ_EVENT_NOTEON || c.type == SND_SEQ_EVENT_NOTEOFF) {
      EXPECT_EQ(event.data.note.channel, c.channel);
      EXPECT_EQ(event.data.note.note, c.first);
      EXPECT_EQ(event.data.note.velocity, c.second);
    } else {
      EXPECT_EQ(event.data.control.channel, c.channel);
      EXPECT_EQ(static_cast<int>(event.data.control.param), c.first);
      EXPECT_EQ(event.data.control.value, c.second);
    }
    EXPECT_EQ(decoded(in, event), std::vector<Bytes>{c.bytes}) << int(c.bytes[0]);
  }
}

// A stream from a device: running status, and a message split across two reads.
TEST(SequencerCodecTest, RunningStatusAndSplitMessagesMakeWholeEvents) {
  SequencerCodec codec;
  std::vector<snd_seq_event_t> events = encoded(codec, {0x90, 60, 100, 64, 90, 60, 0});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].data.note.note, 64);
  EXPECT_EQ(events[2].data.note.note, 60);
  for (const snd_seq_event_t& event : events) EXPECT_EQ(event.data.note.channel, 0);
  EXPECT_TRUE(encoded(codec, {0xB0, 7}).empty());
  events = encoded(codec, {100});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, SND_SEQ_EVENT_CONTROLLER);
  EXPECT_EQ(events[0].data.control.value, 100);
}

// Coming in, every message carries its own status, even the second of two alike (the player
// reads messages one by one); events that bundle messages are split; the rest is left out.
TEST(SequencerCodecTest, IncomingEventsBecomeWholeMessagesOrNothing) {
  auto event = [](snd_seq_event_type_t type, unsigned param, int value) {
    snd_seq_event_t e;
    snd_seq_ev_clear(&e);
    e.type = type;
    e.data.control.channel = 4;
    e.data.control.param = param;
    e.data.control.value = value;
    return e;
  };
  struct Case {
    const char* what;
    snd_seq_event_t event;
    std::vector<Bytes> expected;
  };
  const Case cases[] = {
      {"a registered parameter: its four controllers",
       event(SND_SEQ_EVENT_REGPARAM, 0, 2 << 7),
       {{0xB4, 101, 0}, {0xB4, 100, 0}, {0xB4, 6, 2}, {0xB4, 38, 0}}},
      {"a 14-bit mod wheel: its coarse and fine controllers",
       event(SND_SEQ_EVENT_CONTROL14, 1, (64 << 7) | 5),
       {{0xB4, 1, 64}, {0xB4, 33, 5}}},
      {"a program change, two bytes", event(SND_SEQ_EVENT_PGMCHANGE, 0, 7), {{0xC4, 7}}},
      {"clock", event(SND_SEQ_EVENT_CLOCK, 0, 0), {}},
      {"active sensing", event(SND_SEQ_EVENT_SENSING, 0, 0), {}},
      {"a subscription announced", event(SND_SEQ_EVENT_PORT_SUBSCRIBED, 0, 0), {}},
  };
  SequencerCodec codec;
  snd_seq_event_t controller = event(SND_SEQ_EVENT_CONTROLLER, 7, 90);
  EXPECT_EQ(decoded(codec, controller), std::vector<Bytes>{Bytes({0xB4, 7, 90})});
  EXPECT_EQ(decoded(codec, controller), std::vector<Bytes>{Bytes({0xB4, 7, 90})});
  for (const Case& c : cases) EXPECT_EQ(decoded(codec, c.event), c.expected) << c.what;

  uint8_t sysex[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
  snd_seq_event_t e;
  snd_seq_ev_clear(&e);
  snd_seq_ev_set_sysex(&e, sizeof sysex, sysex);
  EXPECT_TRUE(decoded(codec, e).empty()) << "system exclusive";
  EXPECT_EQ(decoded(codec, controller).size(), 1u) << "after system exclusive";
}

TEST(SequencerPortsTest, PortsOfferedForEachDirectionAndTheirNames) {
  constexpr int kOwn = 130;
  constexpr unsigned kRead = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
  constexpr unsigned kWrite = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  struct Case {
    SequencerPort port;
    bool source;
    bool destination;
  };
  const Case cases[] = {
      {{14, 0, "Midi Through", "Midi Through Port-0", kRead | kWrite,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SOFTWARE},
       true,
       true},
      {{20, 0, "USB Keyboard", "USB Keyboard MIDI 1", kRead,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE},
       true,
       false},
      {{128, 0, "FLUID Synth", "Synth input port", kWrite, SND_SEQ_PORT_TYPE_SYNTH}, false, true},
      {{129, 1, "sequencer", "out", kRead, SND_SEQ_PORT_TYPE_APPLICATION}, true, false},
      {{0, 1, "System", "Announce", kRead, SND_SEQ_PORT_TYPE_MIDI_GENERIC}, false, false},
      {{kOwn, 1, "plectrum", "midi_out", kRead, SND_SEQ_PORT_TYPE_APPLICATION}, false, false},
      // Readable but not for subscription, or not MIDI at all.
      {{24, 0, "Device", "private", SND_SEQ_PORT_CAP_READ, SND_SEQ_PORT_TYPE_MIDI_GENERIC},
       false,
       false},
      {{25, 0, "Timer", "ticks", kRead | kWrite, SND_SEQ_PORT_TYPE_SPECIFIC}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(offeredAsSource(c.port, kOwn), c.source) << c.port.clientName;
    EXPECT_EQ(offeredAsDestination(c.port, kOwn), c.destination) << c.port.clientName;
  }
  EXPECT_EQ(listedName(cases[0].port), "Midi Through:Midi Through Port-0 14:0");

  EXPECT_EQ(sequencerClientName(""), "plectrum");
  EXPECT_EQ(sequencerClientName("plectrum.nOPQR"), "plectrum.nOPQR");
  EXPECT_EQ(sequencerClientName(std::string(70, 'x')), std::string(63, 'x'));
}

// What every machine without a sound card sees: no crash, one line that says why, and the
// options' MIDI rows offering only "Off".
TEST(AlsaSequencerTest, WithoutASequencerMidiIsOffWithOneLineSayingWhy) {
  if (access("/dev/snd/seq", F_OK) == 0) GTEST_SKIP() << "this machine has an ALSA sequencer";
  std::string error;
  EXPECT_EQ(AlsaSequencer::open("plectrum", error), nullptr);
  EXPECT_THAT(error, HasSubstr("no ALSA sequencer"));

  std::ostringstream listed, listErrors;
  EXPECT_EQ(listMidiPorts(MidiApi::kAlsa, listed, listErrors), 1);
  EXPECT_THAT(listErrors.str(), HasSubstr("plectrum: no MIDI (no ALSA sequencer"));

  std::unique_ptr<AudioEngine> engine = listening::readyEngine(false);
  fake::FakePreferenceStore store;
  NoteTap tap;
  std::ostringstream errors;
  MidiLink link({.api = MidiApi::kAlsa}, store, engine->liveNotes(), tap, errors);
  link.start();
  EXPECT_FALSE(link.connected());
  std::string said = errors.str();
  EXPECT_THAT(said, HasSubstr("plectrum: no MIDI (no ALSA sequencer"));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  for (auto direction : {MidiPorts::Direction::kInput, MidiPorts::Direction::kOutput}) {
    EXPECT_EQ(link.choices(direction), std::vector<std::string>{"Off"});
    EXPECT_EQ(link.chosen(direction), 0);
    link.choose(direction, 1);
    EXPECT_EQ(link.chosen(direction), 0);
  }
  EXPECT_FALSE(store.has(kMidiInputKey));
}

}  // namespace
}  // namespace plectrum::desktop
