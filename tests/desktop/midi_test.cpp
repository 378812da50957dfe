// MIDI without a MIDI system: the string a note is played on, MIDI input through the player to
// the mixer's live notes (sustain, all notes off, velocity 0, range, pitch bend), the guitar's
// notes and bends as events and as MIDI messages, and naming ports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "desktop/audio/note_tap.h"
#include "desktop/audio_listening.h"
#include "desktop/midi/midi_note_sender.h"
#include "desktop/midi/midi_port_choice.h"
#include "desktop/program/controller_midi_tuning.h"
#include "desktop/scene/silent_voice.h"
#include "engine/midi_chord_catcher.h"
#include "engine/midi_note_player.h"
#include "engine/note_velocity.h"
#include "engine/string_choice.h"
#include "platform/default_tuning.h"
#include "support/test_rig.h"

namespace plectrum::desktop {
namespace {

// Standard tuning: open notes 16 (E1), 21, 26, 31, 35, 40 (E3).
std::array<int, 7> standardOpenNotes() {
  std::array<int, 7> open{};
  for (int s = 1; s <= 6; ++s) open[s] = kDefaultFirstNoteId + kDefaultStringOffsets[s];
  return open;
}

TEST(StringChoiceTest, HighestReachingStringPreferringAFreeOne) {
  struct Case {
    int noteId;
    std::array<bool, 7> busy;
    int expected;
  };
  const std::array<bool, 7> none{};
  const std::array<bool, 7> sixBusy = {false, false, false, false, false, false, true};
  const std::array<bool, 7> allBusy = {false, true, true, true, true, true, true};
  const Case cases[] = {
      {16, none, 1},     // the open low E: only string 1 reaches it
      {40, none, 6},     // E3: the open top string rather than fret 24 of anything lower
      {39, none, 5},     // just below string 6: string 5 at fret 4
      {63, none, 6},     // fret 23 of the top string, the highest note
      {64, none, 0},     // beyond every fret
      {15, none, 0},     // below the low E
      {45, sixBusy, 5},  // string 6 sounds: string 5 at fret 10
      {45, allBusy, 6},  // every string sounds: the guitarist's first choice again
      {20, sixBusy, 1},  // only string 1 reaches it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::chooseString(c.noteId, standardOpenNotes(), c.busy), c.expected) << c.noteId;
  }
}

TEST(StringChoiceTest, FollowsTheTuning) {
  std::array<int, 7> open = standardOpenNotes();
  open[5] = 45;  // string 5 tuned above string 6
  EXPECT_EQ(engine::chooseString(50, open, {}), 5);
  EXPECT_EQ(engine::chooseString(41, open, {}), 6);
}

// The player on a real mixer: what each string sounds is read back from the player and heard
// in the mix.
class MidiNotePlayerTest : public testing::Test {
 protected:
  void send(uint8_t status, uint8_t data1, uint8_t data2) {
    const uint8_t message[3] = {status, data1, data2};
    player_.handle(message, 3, 1);
  }
  void noteOn(int midiNote, int velocity = 100) { send(0x90, midiNote, velocity); }
  void noteOff(int midiNote) { send(0x80, midiNote, 64); }
  std::vector<int> shown() const {
    std::vector<int> notes;
    for (int s = 1; s <= 6; ++s) notes.push_back(player_.shownNote(s));
    return notes;
  }
  float levelAfter(int frames) {
    listening::render(*engine_, frames);
    return listening::peak(listening::render(*engine_, engine::kBlockFrames));
  }

  std::unique_ptr<AudioEngine> engine_ = listening::readyEngine(false);
  engine::MidiNotePlayer player_{engine_->liveNotes()};
};

TEST_F(MidiNotePlayerTest, NotesGoToTheStringsAGuitaristWouldUse) {
  noteOn(64);  // E3, note id 40: string 6 open
  noteOn(69);  // A3, 45: string 6 sounds, so string 5 at fret 10
  noteOn(40);  // E1, 16: only string 1
  EXPECT_EQ(shown(), (std::vector<int>{16, -1, -1, -1, 45, 40}));
  EXPECT_GT(levelAfter(engine::kBlockFrames), 0.01f);
  noteOff(69);
  EXPECT_EQ(shown(), (std::vector<int>{16, -1, -1, -1, -1, 40}));
  // A note off for a note nobody plays changes nothing.
  noteOff(70);
  EXPECT_EQ(shown(), (std::vector<int>{16, -1, -1, -1, -1, 40}));
}

TEST_F(MidiNotePlayerTest, VelocityZeroRangeAndTheSameNoteTwice) {
  noteOn(64);
  send(0x90, 64, 0);  // note on at velocity 0 is a note off
  EXPECT_EQ(player_.shownNote(6), -1);
  noteOn(39);   // below the low E
  noteOn(100);  // above fret 23 of the top string
  EXPECT_EQ(shown(), (std::vector<int>(6, -1)));
  noteOn(64);
  noteOn(64);  // struck again on the string that holds it
  EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1, -1, -1, 40}));
}

TEST_F(MidiNotePlayerTest, SustainPedalHoldsReleasedNotesUntilLifted) {
  send(0xB0, 64, 127);
  noteOn(64);
  noteOff(64);
  EXPECT_EQ(player_.shownNote(6), 40) << "held by the pedal";
  noteOn(69);  // string 6 is still busy: string 5
  EXPECT_EQ(player_.shownNote(5), 45);
  send(0xB0, 64, 0);
  EXPECT_EQ(player_.shownNote(6), -1);
  EXPECT_EQ(player_.shownNote(5), 45) << "its key is still down";
}

TEST_F(MidiNotePlayerTest, AllNotesOffEndsEverythingAndTheSoundFades) {
  send(0xB0, 64, 127);
  for (int note : {40, 47, 52, 57, 64}) noteOn(note, 127);
  EXPECT_GT(levelAfter(engine::kBlockFrames), 0.01f);
  send(0xB0, 123, 0);
  EXPECT_EQ(shown(), (std::vector<int>(6, -1)));
  // The release runs at the envelope's step per 20 ms: 0.05 gives a second to silence.
  EXPECT_EQ(levelAfter(engine::kSampleRate + engine::kBlockFrames), 0.0f);
}

// With a capo the strings ring open from it: a note goes to a string whose frets above the capo
// reach it, and shows on the neck at its fret from the nut; a note below every capoed string's
// open note, or above the last fret, is not played.
TEST_F(MidiNotePlayerTest, WithACapoNotesArePlayedAboveIt) {
  fake::TestRig rig;
  rig.startUp();
  rig.script->placeCapo(5);  // open notes 21, 26, 31, 36, 40, 45 with the default tuning
  MidiTuning tuning = midiTuningOf(rig.script->soundingOpenStrings());
  player_.setOpenNotes(tuning.soundingOpenNotes, tuning.frets);
  struct Case {
    int noteId;
    int stringId;  // 0: not played
    int neckFret;
  };
  const Case cases[] = {
      {40, 5, 5},   // E3: string 5 at the capo, not string 6 open behind it
      {28, 2, 7},   // string 2 two frets above the capo, not string 3 at fret 2
      {18, 0, 0},   // string 1's fret 2 lies behind the capo
      {63, 6, 23},  // the top string's last fret
      {64, 0, 0},
  };
  for (const Case& c : cases) {
    noteOn(c.noteId + 24);
    std::vector<int> expected(6, -1);
    if (c.stringId != 0) {
      expected[c.stringId - 1] = c.noteId;
      EXPECT_EQ(tuning.neckFret(c.stringId, c.noteId), c.neckFret) << c.noteId;
    }
    EXPECT_EQ(shown(), expected) << c.noteId;
    send(0xB0, 123, 0);
  }
}

TEST_F(MidiNotePlayerTest, VelocitySetsTheLoudness) {
  noteOn(64, 110);
  float loud = levelAfter(4800);
  send(0xB0, 123, 0);
  levelAfter(2 * engine::kSampleRate);
  noteOn(64, 55);
  float soft = levelAfter(4800);
  EXPECT_NEAR(soft / loud, engine::velocityGain(55) / engine::velocityGain(110), 0.02);
}

// A MIDI guitar's channels: each note's (channel, MIDI note) in turn, then which note each
// string 1..6 (low E first) sounds.
TEST_F(MidiNotePlayerTest, ChannelPerStringPicksTheStringInGuitarOrder) {
  struct Case {
    const char* what;
    int base;
    std::vector<std::pair<int, int>> notes;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"channel 1 is the high E, 6 the low E", 1, {{1, 64}, {6, 40}}, {16, -1, -1, -1, -1, 40}},
      {"a unison on two strings stays two notes", 1, {{5, 52}, {4, 52}}, {-1, 28, 28, -1, -1, -1}},
      {"the A string's channel, fret 7, not the pitch's choice",
       1,
       {{5, 52}},
       {-1, 28, -1, -1, -1, -1}},
      {"a base channel moves all six", 11, {{11, 64}, {16, 40}, {1, 64}}, {16, -1, -1, -1, -1, 40}},
      {"a channel outside the six falls back to the pitch",
       3,
       {{2, 64}, {9, 40}},
       {16, -1, -1, -1, -1, 40}},
      {"a note below the channel's string falls back to the pitch",
       1,
       {{1, 40}},
       {16, -1, -1, -1, -1, -1}},
      {"a second note on a string replaces the first",
       1,
       {{2, 60}, {2, 61}},
       {-1, -1, -1, -1, 37, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    send(0xB0, 123, 0);
    player_.setStringChoice(engine::MidiStringChoice::kChannelPerString);
    player_.setBaseChannel(c.base);
    for (auto [channel, note] : c.notes) send(uint8_t(0x90 | (channel - 1)), note, 100);
    EXPECT_EQ(shown(), c.expected);
  }
}

TEST_F(MidiNotePlayerTest, ChannelPerStringNoteOffsAndTheModeAndBaseAsSet) {
  player_.setStringChoice(engine::MidiStringChoice::kChannelPerString);
  send(0x94, 52, 100);  // the A string, channel 5 with base 1
  send(0x93, 52, 100);  // the D string, channel 4
  send(0x84, 52, 64);   // the A string's note off ends the A string's note only
  EXPECT_EQ(shown(), (std::vector<int>{-1, -1, 28, -1, -1, -1}));
  send(0x80, 52, 64);  // a note off on another channel still ends the note where it sounds
  EXPECT_EQ(shown(), (std::vector<int>(6, -1)));

  player_.setBaseChannel(0);
  EXPECT_EQ(player_.baseChannel(), 1);
  player_.setBaseChannel(12);
  EXPECT_EQ(player_.baseChannel(), 11) << "the six channels fit below 16";
  player_.setStringChoice(engine::MidiStringChoice::kByPitch);
  send(0x9A, 52, 100);  // the channel no longer counts
  send(0x9B, 52, 100);  // the same note again, struck again on its string
  EXPECT_EQ(shown(), (std::vector<int>{-1, -1, 28, -1, -1, -1}));
}

// Pitch bend in: each case's messages (status, data1, data2) after MIDI note 52 on channel
// 1, or on channel 5 (the A string's fret 7) with a channel per string, then the pitch heard.
TEST_F(MidiNotePlayerTest, PitchBendBendsItsChannelsNotesWithinTheRangeRpnZeroSets) {
  struct Case {
    const char* what;
    bool channelPerString;
    std::vector<std::array<uint8_t, 3>> messages;
    double semitones;
  };
  const Case cases[] = {
      {"full up on one channel: two semitones", false, {{0xE0, 0x7F, 0x7F}}, 2.0 * 8191 / 8192},
      {"another channel bends nothing with a channel per string", true, {{0xE3, 0, 0x7F}}, 0.0},
      {"its own channel bends it", true, {{0xE4, 0, 0}}, -2.0},
      {"a range of 7 from RPN 0",
       false,
       {{0xB0, 101, 0}, {0xB0, 100, 0}, {0xB0, 6, 7}, {0xB0, 38, 0}, {0xE0, 0, 0}},
       -7.0},
      {"data entry without RPN 0 selected changes nothing",
       false,
       {{0xB0, 101, 127}, {0xB0, 100, 127}, {0xB0, 6, 7}, {0xE0, 0, 0}},
       -2.0},
      {"centre", false, {{0xE0, 0x7F, 0x7F}, {0xE0, 0, 0x40}}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto engine = listening::readyEngine(false);
    engine::MidiNotePlayer player(engine->liveNotes());
    if (c.channelPerString) player.setStringChoice(engine::MidiStringChoice::kChannelPerString);
    const uint8_t on[3] = {uint8_t(c.channelPerString ? 0x94 : 0x90), 52, 100};
    player.handle(on, 3, 1);
    ASSERT_EQ(player.shownNote(c.channelPerString ? 2 : 3), 28);
    for (const auto& m : c.messages) player.handle(m.data(), 3, 1);
    listening::render(*engine, 2 * engine::kBlockFrames);
    std::vector<float> heard = listening::mono(listening::render(*engine, 9600));
    double expected = engine::frequencyOfNote(28) * std::exp2(c.semitones / 12.0);
    EXPECT_NEAR(listening::fundamentalHz(heard, 0, expected) / expected, 1.0, 0.004);
  }
}

TEST_F(MidiNotePlayerTest, AChannelsBendHoldsForItsNextNote) {
  send(0xE0, 0, 0x60);  // a quarter of the way up before any note: +1 semitone
  noteOn(52);
  listening::render(*engine_, 2 * engine::kBlockFrames);
  std::vector<float> heard = listening::mono(listening::render(*engine_, 9600));
  double expected = engine::frequencyOfNote(28) * std::exp2(1.0 / 12.0);
  EXPECT_NEAR(listening::fundamentalHz(heard, 0, expected) / expected, 1.0, 0.004);
}

// The mod wheel's vibrato: the pitch of a held note, tracked in windows of 1024 frames over a
// second, swings with the wheel up and holds still with it down.
TEST_F(MidiNotePlayerTest, ModWheelShakesThePitchOfItsChannelsNotes) {
  auto swingCents = [&](int wheel) {
    send(0xB0, 1, wheel);
    noteOn(64);
    listening::render(*engine_, 2 * engine::kBlockFrames);
    std::vector<float> heard = listening::mono(listening::render(*engine_, engine::kSampleRate));
    double hz = engine::frequencyOfNote(40), low = 1e9, high = 0;
    for (size_t at = 0; at + 6000 < heard.size(); at += 1024) {
      double f = listening::fundamentalHz(heard, at, hz);
      low = std::min(low, f);
      high = std::max(high, f);
    }
    noteOff(64);
    levelAfter(engine::kSampleRate);
    return 1200.0 * std::log2(high / low);
  };
  double swing = swingCents(127), still = swingCents(0);
  std::printf("pitch swing: wheel up %.1f cents, down %.1f cents\n", swing, still);
  EXPECT_GT(swing, 40.0);
  EXPECT_LT(still, 3.0);
}

// The chord catcher in front of the player: notes struck within 30 ms of the first are a chord,
// held for the controller and kept off the strings; a note alone plays as before.
class MidiChordCatcherTest : public MidiNotePlayerTest {
 protected:
  void at(int ms, uint8_t status, uint8_t note, uint8_t velocity = 100) {
    const uint8_t message[3] = {status, note, velocity};
    catcher_.handle(message, 3, int64_t{ms} * 1'000'000 + 1);
  }
  std::vector<int> held() const {
    std::vector<int> notes;
    std::array<uint64_t, 2> bits = catcher_.heldChord();
    for (int n = 0; n < 128; ++n) {
      if (bits[n / 64] >> (n % 64) & 1u) notes.push_back(n);
    }
    return notes;
  }
  engine::MidiChordCatcher catcher_{player_};
};

TEST_F(MidiChordCatcherTest, NotesTogetherAreAChordANoteAloneSoundsOnItsString) {
  catcher_.setChordMode(true);
  at(0, 0x90, 64);  // E3 alone, for now on string 6
  EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1, -1, -1, 40}));
  at(12, 0x90, 60);  // C3 and G3 join within 30 ms: a chord, off the strings
  at(29, 0x90, 67);
  EXPECT_EQ(held(), (std::vector<int>{60, 64, 67}));
  EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1, -1, -1, -1}));
  at(100, 0x90, 72);  // later, while the chord is held: a note alone
  EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1, -1, -1, 48}));
  EXPECT_EQ(held(), (std::vector<int>{60, 64, 67}));
  at(150, 0x80, 72);
  at(160, 0x80, 64);  // a key up: two are left, still a chord
  EXPECT_EQ(held(), (std::vector<int>{60, 67}));
  at(170, 0x80, 60);  // one left: no chord
  EXPECT_TRUE(held().empty());
  at(180, 0x80, 67);
  EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1, -1, -1, -1}));

  // Off, notes together play as they always did.
  catcher_.setChordMode(false);
  at(200, 0x90, 60);
  at(205, 0x90, 64);
  EXPECT_TRUE(held().empty());
  EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1, -1, 36, 40}));
}

TEST(LiveNotesTest, AFloodIsRefusedBeyondTheQueueAndStillMixes) {
  auto engine = listening::readyEngine(false);
  engine::LiveNotes& live = engine->liveNotes();
  int refused = 0;
  for (int i = 0; i < 10000; ++i) {
    if (!live.start(1 + i % 6, 20 + i % 40, 1.0f, 1)) ++refused;
  }
  EXPECT_GT(refused, 0);
  EXPECT_EQ(live.dropped(), static_cast<uint64_t>(refused));
  listening::render(*engine, engine::kBlockFrames);  // takes the queue
  EXPECT_TRUE(live.start(1, 20, 1.0f, 1)) << "room again once the mixer has run";
}

// What a note tap tells its listeners, one line per event.
struct NoteEvents : NoteListener {
  std::vector<std::string> events;
  void noteOn(int s, int n, int v) override {
    events.push_back("on " + std::to_string(s) + " " + std::to_string(n) + " " + std::to_string(v));
  }
  void noteOff(int s, int n) override {
    events.push_back("off " + std::to_string(s) + " " + std::to_string(n));
  }
  void pitchBend(int s, float semitones) override {
    events.push_back("bend " + std::to_string(s) + " " + std::to_string(semitones).substr(0, 4));
  }
};

TEST(NoteTapTest, OneNoteAtATimePerStringInOrder) {
  NoteEvents recorder;
  NoteTap tap;
  tap.addListener(&recorder);
  SilentVoice a, b, c;
  AudioVoice& first = *tap.tapped(&a, 1, 28);
  AudioVoice& second = *tap.tapped(&b, 1, 29);
  AudioVoice& other = *tap.tapped(&c, 2, 33);
  first.setVolume(0.9f);
  first.play();
  first.setVolume(1.0f);  // the attack raises: still on
  first.setPitchBend(1.5f);
  first.setPitchBend(1.5f);  // no move, nothing sent
  second.play();             // cuts the first on its string, and starts level
  first.setPitchBend(1.0f);  // a note no longer sounding bends nothing
  first.setVolume(0.95f);    // the first's release: already off
  other.play();
  other.setVolume(0.98f);  // release begins
  other.setVolume(0.0f);
  other.stop();
  tap.endAll();
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"on 1 28 110", "bend 1 1.50", "off 1 28", "bend 1 0.00",
                                      "on 1 29 110", "on 2 33 110", "off 2 33", "off 1 29"}));
}

// A legato slide of four and a half frets, then back: past the two-semitone bend range of the
// note reported, the note reached is reported, bent by the rest; its note off names it.
TEST(NoteTapTest, AMovePastTheBendRangeIsReportedAsTheNoteItReaches) {
  NoteEvents recorder;
  NoteTap tap;
  tap.addListener(&recorder);
  SilentVoice inner;
  AudioVoice& voice = *tap.tapped(&inner, 1, 28);
  voice.setVelocity(90);
  voice.play();
  for (float semitones : {1.0f, 2.0f, 3.0f, 4.0f, 4.5f, 1.0f, 0.0f}) voice.setPitchBend(semitones);
  voice.stop();
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"on 1 28 90", "bend 1 1.00", "bend 1 2.00", "off 1 28",
                                      "bend 1 0.00", "on 1 31 90", "bend 1 1.00", "bend 1 1.50",
                                      "bend 1 -2.0", "off 1 31", "bend 1 0.00", "on 1 28 90",
                                      "off 1 28"}));
}

TEST(MidiNoteSenderTest, ChannelPerStringOrOneAndNoteOffOnTheNoteOnsChannel) {
  std::vector<engine::MidiMessage> sent;
  MidiNoteSender sender([&](const engine::MidiMessage& m) { sent.push_back(m); });
  sender.noteOn(1, 16, 100);  // the open low E: MIDI 40, on channel 6 by default
  sender.noteOn(6, 40, 127);  // the high E: channel 1
  sender.setOneChannel(true);
  sender.noteOff(6, 40);  // still on channel 1, where it began
  sender.noteOn(3, 30, 64);
  sender.setOneChannel(false);
  sender.setBaseChannel(3);
  sender.noteOff(3, 30);  // on channel 1, where it began
  sender.allNotesOff();
  std::vector<engine::MidiMessage> expected = {
      {0x95, 40, 100}, {0x90, 64, 127}, {0x80, 64, 64}, {0x90, 54, 64}, {0x80, 54, 64}};
  // Every channel, as the channels may have moved while notes sounded.
  for (uint8_t channel = 0; channel < 16; ++channel)
    expected.push_back({uint8_t(0xB0 | channel), 123, 0});
  EXPECT_EQ(sent, expected);
}

TEST(MidiNoteSenderTest, BendsGoToTheNotesChannelAndTheRangeToEveryChannel) {
  std::vector<engine::MidiMessage> sent;
  MidiNoteSender sender([&](const engine::MidiMessage& m) { sent.push_back(m); });
  sender.noteOn(5, 30, 100);  // the B string: channel 2
  sender.pitchBend(5, 1.0f);
  sender.pitchBend(5, -2.0f);
  sender.pitchBend(5, 9.0f);  // beyond the range: as far as it goes
  EXPECT_EQ(sent, (std::vector<engine::MidiMessage>{
                      {0x91, 54, 100}, {0xE1, 0, 0x60}, {0xE1, 0, 0}, {0xE1, 0x7F, 0x7F}}));
  sent.clear();
  sender.bendRange();
  ASSERT_EQ(sent.size(), 16u * 6u);
  EXPECT_EQ(sent[0], (engine::MidiMessage{0xB0, 101, 0}));
  EXPECT_EQ(sent[1], (engine::MidiMessage{0xB0, 100, 0}));
  EXPECT_EQ(sent[2], (engine::MidiMessage{0xB0, 6, 2}));
  EXPECT_EQ(sent[5], (engine::MidiMessage{0xB0, 100, 127})) << "deselected again";
  EXPECT_EQ(sent[6 * 15 + 2], (engine::MidiMessage{0xBF, 6, 2}));
}

TEST(MidiNoteSenderTest, StringsChannelsByOrderAndBase) {
  struct Case {
    MidiStringOrder order;
    int base;
    std::array<int, 7> channels;  // for strings 1..6, low E first
  };
  const Case cases[] = {
      {MidiStringOrder::kHighEFirst, 1, {0, 6, 5, 4, 3, 2, 1}},
      {MidiStringOrder::kLowEFirst, 1, {0, 1, 2, 3, 4, 5, 6}},
      {MidiStringOrder::kHighEFirst, 11, {0, 16, 15, 14, 13, 12, 11}},
      {MidiStringOrder::kLowEFirst, 4, {0, 4, 5, 6, 7, 8, 9}},
      {MidiStringOrder::kHighEFirst, 12, {0, 16, 15, 14, 13, 12, 11}},  // clamped to 11
      {MidiStringOrder::kHighEFirst, 0, {0, 6, 5, 4, 3, 2, 1}},         // clamped to 1
  };
  for (const Case& c : cases) {
    std::vector<engine::MidiMessage> sent;
    MidiNoteSender sender([&](const engine::MidiMessage& m) { sent.push_back(m); });
    sender.setStringOrder(c.order);
    sender.setBaseChannel(c.base);
    for (int s = 1; s <= 6; ++s) {
      sender.noteOn(s, 30, 100);
      EXPECT_EQ(sent.back()[0], 0x90 | (c.channels[s] - 1)) << "base " << c.base << " string " << s;
    }
  }
}

TEST(MidiPortChoiceTest, PortsByNumberNameOrPartOfAName) {
  const std::vector<std::string> ports = {"Midi Through:Midi Through Port-0 14:0",
                                          "Keystation 49:Keystation 49 MIDI 1 20:0",
                                          "system:midi_capture_1", "7"};
  struct Case {
    const char* wanted;
    int expected;
  };
  const Case cases[] = {{"1", 1},  {"7", 3},        {"keystation", 1}, {"capture", 2},
                        {"5", -1}, {"nowhere", -1}, {"midi", -1}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(findPort(ports, c.wanted, error), c.expected) << c.wanted;
    EXPECT_EQ(error.empty(), c.expected >= 0) << c.wanted << ": " << error;
  }
  EXPECT_EQ(choiceFromStored(storedText({.kind = MidiPortChoice::Kind::kOff})).kind,
            MidiPortChoice::Kind::kOff);
  EXPECT_EQ(choiceFromStored(""), MidiPortChoice{.kind = MidiPortChoice::Kind::kOwn});
  MidiPortChoice named{.kind = MidiPortChoice::Kind::kPort, .port = "system:midi_capture_1"};
  EXPECT_EQ(choiceFromStored(storedText(named)), named);
}

}  // namespace
}  // namespace plectrum::desktop
