// The .clap file in the tests' own CLAP host: CLAP notes and MIDI heard at their frame, pitch
// and velocity, the parameters described and obeyed, the SoundFont restored from the state, and
// process() free of allocation, locks and I/O.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "clap_host.h"
#include "engine/fluid_renderer.h"
#include "engine/midi_messages.h"
#include "engine/note_velocity.h"
#include "plugin/instrument_controls.h"
#include "plugin_test_folder.h"
#include "realtime_watch.h"
#include "sound_checks.h"

namespace plectrum::plugin_test {
namespace {

// Plays short scripted performances through a ClapHost and judges the sound by measurement: first
// sounding frame, pitch error, level, peak and likeness to another take. The builders below make
// the events, playNote renders one note to mono, and the tests compare takes. Settings persist in
// a host from one render to the next, so the order of renders within a test matters, and a test
// that needs a fresh plugin opens a new host.
constexpr int64_t kRate = 48000;
using Kind = ClapEventAt::Kind;

ClapEventAt noteOn(int64_t frame, int key, double velocity) {
  return {.kind = Kind::kNoteOn, .frame = frame, .key = key, .value = velocity};
}
ClapEventAt noteOff(int64_t frame, int key) {
  return {.kind = Kind::kNoteOff, .frame = frame, .key = key};
}
ClapEventAt param(int64_t frame, plugin::ControlId id, double value) {
  return {.kind = Kind::kParam, .frame = frame, .key = static_cast<int>(id), .value = value};
}

class ClapPluginTest : public PluginTestFolder {
 protected:
  ClapPluginTest() : PluginTestFolder("plectrum-clap-") {}

  static std::unique_ptr<ClapHost> newHost() {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* file = std::getenv("PLECTRUM_CLAP_FILE");
    auto host = std::make_unique<ClapHost>(file ? file : "");
    EXPECT_TRUE(host->activated());
    return host;
  }

  // A CLAP note struck at `at`, held 1.5 s and let ring out; mono.
  static std::vector<float> playNote(ClapHost& host, int key, double velocity, int64_t at = 4807) {
    // Struck at 4807, the note ends at 4807 + 72000 = 76807 and the render at 148807. The silence
    // before the strike stays in the result, so callers index it by render frame. In 256-frame
    // blocks 4807 lies 199 frames into a block, not on a boundary.
    Stereo sound =
        host.render({noteOn(at, key, velocity), noteOff(at + kRate * 3 / 2, key)}, at + 3 * kRate);
    return monoOf(sound.left, sound.right);
  }
};

TEST_F(ClapPluginTest, NotesSoundAtTheirFramePitchAndVelocity) {
  auto host = newHost();
  struct Case {
    int key;
    int velocity;
    int64_t at;
  };
  // The frames cover the start of the render, frame 44 of the second block (300 - 256), the middle
  // of a later block and the last frame of the fourth (1023).
  const Case cases[] = {{40, 110, 0}, {57, 64, 300}, {64, 127, 4807}, {76, 40, 1023}};
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " at velocity " + std::to_string(c.velocity));
    // The reference take shares key and frame with the struck one, so that their level ratio shows
    // the velocity's effect alone.
    std::vector<float> loud = playNote(*host, c.key, engine::kDefaultVelocity / 127.0, c.at);
    std::vector<float> struck = playNote(*host, c.key, c.velocity / 127.0, c.at);
    const int64_t first = firstSoundingFrame(struck);
    EXPECT_GE(first, c.at);
    // 24 frames are half a millisecond at 48 kHz. A note put off to the next block boundary fails
    // here: from 300 that would be 512.
    EXPECT_LT(first, c.at + 24);
    EXPECT_LT(std::fabs(centsOff(struck, c.at, c.key)), 10.0);
    const double heardDb =
        20 * std::log10(rms(struck, c.at, kRate / 2) / rms(loud, c.at, kRate / 2));
    EXPECT_NEAR(heardDb, 20 * std::log10(engine::velocityGain(c.velocity)), 0.5);
  }
}

// A host may send raw MIDI instead of CLAP notes: the same note sounds the same.
TEST_F(ClapPluginTest, MidiEventsPlayAsNotesDo) {
  auto host = newHost();
  std::vector<float> asNote = playNote(*host, 52, 100 / 127.0);
  Stereo sound = host->render(
      {{.kind = Kind::kMidi, .frame = 4807, .midi = engine::noteOnMessage(1, 52, 100)},
       {.kind = Kind::kMidi, .frame = 4807 + kRate * 3 / 2, .midi = engine::noteOffMessage(1, 52)}},
      4807 + 2 * kRate);
  EXPECT_GT(correlation(monoOf(sound.left, sound.right), asNote), 0.999);
}

TEST_F(ClapPluginTest, ParametersAreDescribedAndObeyed) {
  auto host = newHost();
  const clap_plugin_params_t& params = host->params();
  ASSERT_EQ(params.count(&host->plugin()), static_cast<uint32_t>(plugin::kControlCount));
  for (uint32_t i = 0; i < plugin::kControlCount; ++i) {
    clap_param_info_t info;
    ASSERT_TRUE(params.get_info(&host->plugin(), i, &info));
    EXPECT_STREQ(info.name, plugin::kControls[i].name);
    EXPECT_EQ(info.max_value, plugin::kControls[i].maximum);
  }
  char text[64];
  ASSERT_TRUE(params.value_to_text(&host->plugin(), 0, 4, text, sizeof text));
  EXPECT_STREQ(text, "Overdriven");
  double value = 0;
  ASSERT_TRUE(params.text_to_value(&host->plugin(), 0, "Nylon-string", &value));
  EXPECT_EQ(value, 1);

  std::vector<float> unity = playNote(*host, 57, 0.8);
  host->render({param(0, plugin::ControlId::kGain, -12)}, 256);
  ASSERT_TRUE(params.get_value(&host->plugin(), 3, &value));
  EXPECT_EQ(value, -12);
  std::vector<float> quieter = playNote(*host, 57, 0.8);
  EXPECT_NEAR(20 * std::log10(rms(quieter, 4807, kRate / 2) / rms(unity, 4807, kRate / 2)), -12,
              0.1);

  // The capo at fret 5 leaves nothing below A2 on the low string.
  host->render({param(0, plugin::ControlId::kCapo, 5)}, 256);
  // Key 40 is the open low E, and 40 + 5 = 45 the lowest note left. The gain of -12 still applies,
  // and the note at 45 must pass the threshold in spite of it.
  EXPECT_LT(peak(playNote(*host, 40, 0.8)), 0.01);
  EXPECT_GT(peak(playNote(*host, 45, 0.8)), 0.01);
}

// A new guitar renders on the main thread's request while the old one plays on; the note
// changes its sound once it is heard.
TEST_F(ClapPluginTest, GuitarParameterChangesTheSound) {
  auto host = newHost();
  std::vector<float> steel = playNote(*host, 52, 0.8);
  host->render({param(0, plugin::ControlId::kGuitar, 4)}, 256);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  double likeSteel = 1.0;
  while (std::chrono::steady_clock::now() < deadline) {
    // When the new guitar will be ready is not known, so whole notes are played until one differs.
    // The deadline is looked at between takes only, and playing them is also what lets the
    // callbacks run.
    likeSteel = correlation(playNote(*host, 52, 0.8), steel);
    if (likeSteel < 0.5) break;
  }
  EXPECT_LT(likeSteel, 0.5) << "the overdriven guitar was never heard";
}

TEST_F(ClapPluginTest, StateRestoresTheChosenSoundFont) {
  const std::string notSoundFont = (folder_ / "not-a-soundfont.sf2").string();
  std::ofstream(notSoundFont) << "not a SoundFont\n";
  auto host = newHost();
  const std::string fresh = host->saveState();
  EXPECT_EQ(fresh.find("soundFont"), std::string::npos) << fresh;
  std::vector<float> defaultSound = playNote(*host, 57, 0.8);

  // The state is text, so a choice can be made by adding a line to it. A file that is no SoundFont
  // will do, because it only has to change the sound.
  ASSERT_TRUE(host->loadState(fresh + "soundFont=" + notSoundFont + "\n"));
  std::vector<float> chosen = playNote(*host, 57, 0.8);
  EXPECT_LT(correlation(chosen, defaultSound), 0.5);
  const std::string saved = host->saveState();
  EXPECT_NE(saved.find(notSoundFont), std::string::npos) << saved;

  // A second instance, so that the saved text alone can carry the choice over.
  auto restored = newHost();
  ASSERT_TRUE(restored->loadState(saved));
  EXPECT_GT(correlation(playNote(*restored, 57, 0.8), chosen), 0.999);
  EXPECT_FALSE(restored->loadState("no state of ours"));
}

TEST_F(ClapPluginTest, ProcessNeitherAllocatesNorLocksNorDoesIo) {
  if (!realtimeWatchAvailable()) GTEST_SKIP() << "no interposer in a sanitizer build";
  auto host = newHost();
  std::vector<ClapEventAt> events;
  int64_t frame = 100;
  for (int round = 0; round < 6; ++round) {
    // 19 keys, 40 to 94 in steps of 3, struck 3 frames apart. The round adds its events in rising
    // frame order, with the note offs last, from frame + 940.
    for (int key = 40; key < 97; key += 3) events.push_back(noteOn(frame + key, key, 0.8));
    events.push_back(param(frame + 500, plugin::ControlId::kCapo, round % 3));
    events.push_back(param(frame + 600, plugin::ControlId::kGain, -round));
    for (int key = 40; key < 97; key += 3) events.push_back(noteOff(frame + 900 + key, key));
    frame += kRate / 4;
  }
  events.push_back(param(frame, plugin::ControlId::kGuitar, 1));
  // The test's own strings allocate between the two readings as well; the differences can be zero
  // only because the counters leave out what happens outside a watch.
  const RealtimeCounts before = realtimeCounts();
  Stereo sound = host->render(events, frame + kRate);
  // A new SoundFont handed over from the main thread is taken up in process() too.
  ASSERT_TRUE(host->loadState(host->saveState() + "soundFont=" + engine::kDefaultSoundFont + "\n"));
  host->render(events, frame);
  const RealtimeCounts after = realtimeCounts();
  // Shows that the notes sounded, so that the zeros below do not come from an idle plugin.
  EXPECT_GT(peak(sound.left), 0.1);
  EXPECT_EQ(after.allocations - before.allocations, 0);
  EXPECT_EQ(after.frees - before.frees, 0);
  EXPECT_EQ(after.locks - before.locks, 0);
  EXPECT_EQ(after.io - before.io, 0);
}

}  // namespace
}  // namespace plectrum::plugin_test
