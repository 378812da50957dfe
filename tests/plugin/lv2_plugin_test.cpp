// The LV2 bundle in the tests' own offline host: notes heard at their pitch, velocity and frame,
// the controls and the SoundFont doing what they say, the state restored, and run() free of
// allocation and locks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/fluid_renderer.h"
#include "engine/midi_messages.h"
#include "engine/note_velocity.h"
#include "lv2_host.h"
#include "plugin/instrument_controls.h"
#include "plugin/lv2/lv2_ports.h"
#include "plugin/plugin_identity.h"
#include "plugin_test_folder.h"
#include "realtime_watch.h"
#include "sound_checks.h"

namespace plectrum::plugin_test {
namespace {

constexpr int64_t kRate = 48000;

std::string bundleParent() {
  const char* dir = std::getenv("PLECTRUM_LV2_BUNDLE_PARENT");
  return dir ? dir : "";
}

TimedMidi noteOn(int64_t frame, int note, int velocity = 110, int channel = 1) {
  return {frame, engine::noteOnMessage(channel, note, velocity)};
}
TimedMidi noteOff(int64_t frame, int note, int channel = 1) {
  return {frame, engine::noteOffMessage(channel, note)};
}

class Lv2PluginTest : public PluginTestFolder {
 protected:
  Lv2PluginTest() : PluginTestFolder("plectrum-lv2-") {}

  static std::unique_ptr<Lv2Host> newHost() {
    auto host = std::make_unique<Lv2Host>(bundleParent());
    EXPECT_TRUE(host->instantiated());
    return host;
  }

  // One note, struck at `at`, let go 1.5 s later (long enough to measure its pitch) and rung
  // out, heard through a WAV file as a host would write it.
  std::vector<float> playNote(Lv2Host& host, int note, int velocity, int64_t at = 4807,
                              uint32_t block = 256) {
    Stereo sound = host.render({noteOn(at, note, velocity), noteOff(at + kRate * 3 / 2, note)},
                               at + 3 * kRate, block);
    const std::string wav = (folder_ / "take.wav").string();
    Lv2Host::writeWav(wav, sound);
    Stereo heard = Lv2Host::readWav(wav);
    return monoOf(heard.left, heard.right);
  }
};

TEST_F(Lv2PluginTest, NotesSoundAtTheirPitchAndTheirVelocitysLoudness) {
  auto host = newHost();
  struct Case {
    int note;
    int velocity;
  };
  const Case cases[] = {{40, 110}, {52, 64}, {57, 127}, {64, 110}, {71, 40}, {76, 96}, {86, 110}};
  for (const Case& c : cases) {
    SCOPED_TRACE("note " + std::to_string(c.note) + " at velocity " + std::to_string(c.velocity));
    std::vector<float> loud = playNote(*host, c.note, engine::kDefaultVelocity);
    std::vector<float> struck = playNote(*host, c.note, c.velocity);
    EXPECT_LT(std::fabs(centsOff(struck, 4807, c.note)), 10.0);
    const double expectedDb = 20 * std::log10(engine::velocityGain(c.velocity));
    const double heardDb =
        20 * std::log10(rms(struck, 4807, kRate / 2) / rms(loud, 4807, kRate / 2));
    EXPECT_NEAR(heardDb, expectedDb, 0.5);
  }
}

// Each note begins at its event's frame, wherever that falls in the host's blocks.
TEST_F(Lv2PluginTest, NotesStartAtTheirEventsFrame) {
  auto host = newHost();
  struct Case {
    int64_t at;
    uint32_t block;
  };
  const Case cases[] = {{0, 256},   {1, 256},     {255, 256}, {356, 256},
                        {1000, 64}, {3001, 1024}, {700, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.at) + " in blocks of " + std::to_string(c.block));
    std::vector<float> sound = playNote(*host, 64, 110, c.at, c.block);
    const int64_t first = firstSoundingFrame(sound);
    EXPECT_GE(first, c.at);
    EXPECT_LT(first, c.at + 24);
    // Let the last note ring out before the next case.
    host->render({}, 2 * kRate);
  }
}

// At a host rate other than the engine's the notes keep their pitch, their frame and their
// loudness.
TEST_F(Lv2PluginTest, OtherSampleRatesKeepPitchFrameAndLevel) {
  auto reference = newHost();
  const double referenceLevel = rms(playNote(*reference, 57, 110), 4807, kRate / 2);
  for (double rate : {44100.0, 88200.0, 96000.0, 22050.0}) {
    SCOPED_TRACE("at " + std::to_string(rate) + " Hz");
    Lv2Host host(bundleParent(), rate);
    ASSERT_TRUE(host.instantiated());
    const auto at = static_cast<int64_t>(rate / 10) + 3;
    const auto second = static_cast<int64_t>(rate);
    Stereo sound = host.render({noteOn(at, 57), noteOff(at + 3 * second / 2, 57)}, at + 3 * second);
    std::vector<float> mono = monoOf(sound.left, sound.right);
    const int64_t first = firstSoundingFrame(mono);
    EXPECT_GE(first, at - 2);
    EXPECT_LT(first, at + 24);
    EXPECT_LT(std::fabs(centsOff(mono, at, 57, rate)), 10.0);
    EXPECT_NEAR(20 * std::log10(rms(mono, at, second / 2) / referenceLevel), 0, 0.5);
  }
  EXPECT_FALSE(Lv2Host(bundleParent(), 8000).instantiated());
}

// A capo raises every open string: below it on the low E string nothing can be fretted, and
// the high E string's frets end where the neck does.
TEST_F(Lv2PluginTest, CapoTakesAwayTheNotesBelowIt) {
  auto host = newHost();
  struct Case {
    int capo;
    int note;
    bool sounds;
  };
  const Case cases[] = {{0, 40, true}, {5, 40, false},  {5, 44, false},
                        {5, 45, true}, {12, 51, false}, {12, 52, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("capo " + std::to_string(c.capo) + ", note " + std::to_string(c.note));
    host->setControl("capo", static_cast<float>(c.capo));
    std::vector<float> sound = playNote(*host, c.note, 110);
    EXPECT_EQ(peak(sound) > 0.01, c.sounds);
    host->render({}, 2 * kRate);
  }
}

// By channel, the channel names the string (the high E string's is the base channel, the low E
// five above it); a channel outside the six, or by pitch, leaves the choice to the pitch. B3 on
// the low E string sounds at the left, where that string sits; by pitch the B string plays it,
// right of the middle.
TEST_F(Lv2PluginTest, StringChoiceAndBaseChannelPickTheString) {
  auto host = newHost();
  struct Case {
    int choice;
    int baseChannel;
    int channel;
    bool lowEString;
  };
  const Case cases[] = {{0, 1, 8, false}, {1, 3, 8, true},   {1, 1, 8, false},
                        {1, 1, 6, true},  {1, 11, 16, true}, {1, 11, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("choice " + std::to_string(c.choice) + ", base channel " +
                 std::to_string(c.baseChannel) + ", channel " + std::to_string(c.channel));
    host->setControl("string_choice", static_cast<float>(c.choice));
    host->setControl("base_channel", static_cast<float>(c.baseChannel));
    Stereo sound =
        host->render({noteOn(4807, 59, 110, c.channel), noteOff(kRate, 59, c.channel)}, 3 * kRate);
    const double balance = rms(sound.left, 4807, kRate / 2) / rms(sound.right, 4807, kRate / 2);
    EXPECT_EQ(balance > 1.0, c.lowEString) << "left / right " << balance;
  }
}

// The bundle's description and the instrument's table of controls agree port by port.
TEST_F(Lv2PluginTest, DescriptionMatchesTheControls) {
  LilvWorld* world = lilv_world_new();
  const std::string bundle = "file://" + bundleParent() + "/plectrum.lv2/";
  LilvNode* bundleUri = lilv_new_uri(world, bundle.c_str());
  lilv_world_load_bundle(world, bundleUri);
  LilvNode* uri = lilv_new_uri(world, plugin::kLv2Uri);
  const LilvPlugin* lv2 = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
  ASSERT_NE(lv2, nullptr);
  ASSERT_EQ(lilv_plugin_get_num_ports(lv2), plugin::kLv2PortCount);
  for (int i = 0; i < plugin::kControlCount; ++i) {
    const plugin::ControlInfo& control = plugin::kControls[i];
    SCOPED_TRACE(control.symbol);
    const LilvPort* port = lilv_plugin_get_port_by_index(lv2, plugin::kFirstControlPort + i);
    EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(lv2, port)), control.symbol);
    LilvNode *initial = nullptr, *minimum = nullptr, *maximum = nullptr;
    lilv_port_get_range(lv2, port, &initial, &minimum, &maximum);
    EXPECT_EQ(lilv_node_as_float(initial), control.initial);
    EXPECT_EQ(lilv_node_as_float(minimum), control.minimum);
    EXPECT_EQ(lilv_node_as_float(maximum), control.maximum);
    lilv_node_free(initial);
    lilv_node_free(minimum);
    lilv_node_free(maximum);
  }
  lilv_node_free(uri);
  lilv_node_free(bundleUri);
  lilv_world_free(world);
}

// A guitar chosen between two blocks is heard from the next block on, exactly as one chosen
// before the first: the offline host runs the rendering job at once.
TEST_F(Lv2PluginTest, GuitarControlIsHeardFromTheNextBlock) {
  auto fromStart = newHost();
  fromStart->setControl("guitar", 4);
  std::vector<float> overdriven = playNote(*fromStart, 52, 110);

  auto switched = newHost();
  std::vector<float> steel = playNote(*switched, 52, 110);
  switched->render({}, 3 * kRate);
  switched->setControl("guitar", 4);
  std::vector<float> afterSwitch = playNote(*switched, 52, 110);

  EXPECT_GT(correlation(afterSwitch, overdriven), 0.999);
  EXPECT_LT(correlation(steel, overdriven), 0.5);
}

TEST_F(Lv2PluginTest, OutputGainScalesTheSound) {
  auto host = newHost();
  std::vector<float> unity = playNote(*host, 57, 110);
  host->render({}, 3 * kRate);
  host->setControl("gain", -12);
  host->render({}, 256);  // the gain ramps across one block
  std::vector<float> quieter = playNote(*host, 57, 110);
  EXPECT_NEAR(20 * std::log10(rms(quieter, 4807, kRate / 2) / rms(unity, 4807, kRate / 2)), -12,
              0.1);
}

// The chosen SoundFont is saved with the state and rendered from again on restore; a default
// instance saves none. A file that is no SoundFont makes the built-in synthesiser play, which
// sounds unlike the default SoundFont's guitar.
TEST_F(Lv2PluginTest, StateRestoresTheChosenSoundFont) {
  const std::string notSoundFont = (folder_ / "not-a-soundfont.sf2").string();
  std::ofstream(notSoundFont) << "not a SoundFont\n";

  auto fresh = newHost();
  const std::string freshState = fresh->saveState((folder_ / "fresh").string());
  EXPECT_EQ(freshState.find("soundFont"), std::string::npos) << freshState;
  std::vector<float> defaultSound = playNote(*fresh, 57, 110);

  auto chosen = newHost();
  chosen->setSoundFont(notSoundFont);
  chosen->render({}, 256);
  std::vector<float> chosenSound = playNote(*chosen, 57, 110);
  const std::string saved = chosen->saveState((folder_ / "saved").string());
  EXPECT_NE(saved.find("soundFont"), std::string::npos) << saved;

  auto restored = newHost();
  restored->restoreState(saved);
  std::vector<float> restoredSound = playNote(*restored, 57, 110);
  EXPECT_LT(correlation(chosenSound, defaultSound), 0.5);
  EXPECT_GT(correlation(restoredSound, chosenSound), 0.999);
  // And it saves the same choice again.
  const std::string again = restored->saveState((folder_ / "again").string());
  EXPECT_NE(again.find("soundFont"), std::string::npos) << again;
}

TEST(RealtimeWatchTest, CountsWhatTheWatchedThreadAllocatesLocksAndWrites) {
  if (!realtimeWatchAvailable()) GTEST_SKIP() << "no interposer in a sanitizer build";
  const RealtimeCounts before = realtimeCounts();
  {
    RealtimeWatch watch;
    // Through a volatile pointer, so the compiler cannot drop the pair.
    static std::vector<int>* volatile held;
    held = new std::vector<int>(100);
    delete held;
    std::mutex mutex;
    std::lock_guard lock(mutex);
  }
  void* unwatched = std::malloc(32);
  std::free(unwatched);
  const RealtimeCounts after = realtimeCounts();
  EXPECT_EQ(after.allocations - before.allocations, 2);
  EXPECT_EQ(after.frees - before.frees, 2);
  EXPECT_EQ(after.locks - before.locks, 1);
  {
    RealtimeWatch watch;
    FILE* file = std::fopen("/dev/null", "w");
    std::fprintf(file, "%d", 1);
    std::fputs("watched", file);
    std::fclose(file);
  }
  EXPECT_EQ(realtimeCounts().io - after.io, 3);
}

// Chords, restrikes, the sustain pedal, every note ended, a guitar and a SoundFont changed and
// all 438 voices' worth of notes at once: run() (and the worker's answers, which the audio
// thread takes) never allocate, free, lock or touch a file.
TEST_F(Lv2PluginTest, RunNeitherAllocatesNorLocksNorDoesIo) {
  if (!realtimeWatchAvailable()) GTEST_SKIP() << "no interposer in a sanitizer build";
  auto host = newHost();
  std::vector<TimedMidi> events;
  int64_t frame = 100;
  for (int round = 0; round < 8; ++round) {
    for (int note = 40; note < 97; note += 3) events.push_back(noteOn(frame + note, note, 100));
    events.push_back(
        {frame + 200, engine::controlChangeMessage(1, engine::kMidiSustainPedal, 127)});
    for (int note = 40; note < 97; note += 3) events.push_back(noteOff(frame + 300 + note, note));
    events.push_back({frame + 900, engine::controlChangeMessage(1, engine::kMidiSustainPedal, 0)});
    frame += kRate / 4;
  }
  events.push_back({frame, engine::controlChangeMessage(1, engine::kMidiAllNotesOff, 0)});
  const RealtimeCounts before = realtimeCounts();
  host->render(events, frame / 2);
  host->setControl("guitar", 1);
  host->setControl("capo", 3);
  host->setSoundFont(engine::kDefaultSoundFont);
  Stereo sound = host->render(events, frame + kRate);
  const RealtimeCounts after = realtimeCounts();
  EXPECT_GT(peak(sound.left), 0.1);
  EXPECT_EQ(after.allocations - before.allocations, 0);
  EXPECT_EQ(after.frees - before.frees, 0);
  EXPECT_EQ(after.locks - before.locks, 0);
  EXPECT_EQ(after.io - before.io, 0);
}

}  // namespace
}  // namespace plectrum::plugin_test
