// The strum schedule on a recording target: steps on their exact frames whatever the blocks,
// the strings of down- and up-strokes in order and spread, damped mutes, chord changes at the
// next step, a new pattern taking over at the next step; and strums heard through the mixer on
// their frames.
#include "engine/strum_scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/audio_listening.h"
#include "engine/audio_format.h"

namespace plectrum::engine {
namespace {

struct Event {
  char what;  // 's' strike, 'r' release, 'd' damp
  int64_t frame;
  int stringId;
  int noteId;
  int velocity;
  bool operator==(const Event&) const = default;
};

class Recorder : public StrikeTarget {
 public:
  const StrumScheduler* clock = nullptr;
  std::vector<Event> events;
  void strike(int s, int n, int velocity) override {
    events.push_back({'s', clock->now(), s, n, velocity});
  }
  void release(int s, int n) override { events.push_back({'r', clock->now(), s, n, 0}); }
  void damp(int s, int n) override { events.push_back({'d', clock->now(), s, n, 0}); }
  std::vector<Event> of(char what) const {
    std::vector<Event> found;
    for (const Event& e : events) {
      if (e.what == what) found.push_back(e);
    }
    return found;
  }
};

// Drives the scheduler as the mixer does, in blocks of at most `limit` frames.
void run(StrumScheduler& scheduler, int64_t frames, int limit) {
  int64_t end = scheduler.now() + frames;
  while (scheduler.now() < end) {
    int n = scheduler.fireDue(static_cast<int>(std::min<int64_t>(limit, end - scheduler.now())));
    scheduler.passed(n);
  }
}

StrumPattern pattern(const char* text) {
  return *parseStrumPattern(text).pattern;
}

// Note ids per string 1..6 in standard tuning (index 0 is not a string).
constexpr StrumChord kC{-1, -1, 24, 28, 31, 36, 40};  // x32010
constexpr StrumChord kG{-1, 19, 23, 26, 31, 35, 43};  // 320003
constexpr StrumChord kD{-1, -1, -1, 26, 33, 38, 42};  // xx0232

class StrumSchedulerTest : public testing::Test {
 protected:
  void SetUp() override { recorder_.clock = &scheduler_; }
  Recorder recorder_;
  StrumScheduler scheduler_{recorder_};
};

TEST_F(StrumSchedulerTest, StepsFallOnTheirFramesWhateverTheBlocks) {
  // 8 bars of "D-DU-UDU" at 120 BPM: eighths are 12000 frames, a stroke's strings 300 apart.
  for (int limit : {256, 37, 4096}) {
    Recorder recorder;
    StrumScheduler scheduler(recorder);
    recorder.clock = &scheduler;
    scheduler.passed(1001);  // the device has run a while before the pattern starts
    scheduler.startPattern(pattern("D-DU-UDU"), 120, false, kG);
    run(scheduler, 8 * 8 * 12000, limit);
    std::vector<int64_t> firstStrikes;
    int64_t last = -1000000;
    for (const Event& e : recorder.of('s')) {
      if (e.frame - last > 2000) firstStrikes.push_back(e.frame - 1001);
      last = e.frame;
    }
    std::vector<int64_t> expected;
    for (int bar = 0; bar < 8; ++bar) {
      for (int step : {0, 2, 3, 5, 6, 7}) expected.push_back((bar * 8 + step) * 12000);
    }
    EXPECT_EQ(firstStrikes, expected) << "blocks of " << limit;
  }
  EXPECT_EQ(StrumScheduler::patternSpreadFrames(120, 2), 300);
  // At a tempo whose step is no whole number of frames, step k still begins at floor(k x step).
  EXPECT_EQ(StrumScheduler::stepOnset(100000, 97, 4), 100000LL * 2880000 / 388);
}

TEST_F(StrumSchedulerTest, DownStrokesRiseFromTheLowStringUpStrokesFallOverTheTopStrings) {
  struct Case {
    StrumChord chord;
    StrumStep stroke;
    std::vector<int> strings;
  };
  const Case cases[] = {
      {kG, StrumStep::kDown, {1, 2, 3, 4, 5, 6}},
      {kC, StrumStep::kDown, {2, 3, 4, 5, 6}},
      {kG, StrumStep::kUp, {6, 5, 4, 3}},
      {kC, StrumStep::kUp, {6, 5, 4, 3}},
      {kD, StrumStep::kUp, {6, 5, 4}},
  };
  for (const Case& c : cases) {
    recorder_.events.clear();
    scheduler_.strum(c.chord, c.stroke, {.velocity = 100, .spreadMs = 5});
    run(scheduler_, 48000, 256);
    std::vector<int> strings;
    std::vector<Event> strikes = recorder_.of('s');
    for (size_t i = 0; i < strikes.size(); ++i) {
      strings.push_back(strikes[i].stringId);
      EXPECT_EQ(strikes[i].noteId, c.chord[strikes[i].stringId]);
      if (i > 0) {
        EXPECT_EQ(strikes[i].frame - strikes[i - 1].frame, 5 * 48);
      }
    }
    EXPECT_EQ(strings, c.strings) << "stroke " << static_cast<int>(c.stroke);
  }
  // The same touch strikes an up-stroke lighter than a down-stroke.
  recorder_.events.clear();
  scheduler_.strum(kG, StrumStep::kDown, {.velocity = 100, .spreadMs = 5});
  run(scheduler_, 48000, 256);
  scheduler_.strum(kG, StrumStep::kUp, {.velocity = 100, .spreadMs = 5});
  run(scheduler_, 48000, 256);
  std::vector<Event> strikes = recorder_.of('s');
  ASSERT_EQ(strikes.size(), 10u);
  EXPECT_EQ(strikes.front().stringId, 1);
  EXPECT_EQ(strikes.back().stringId, 3);
  EXPECT_LT(strikes.back().velocity, strikes.front().velocity);
}

TEST_F(StrumSchedulerTest, MutesAreDampedAndRestsStrikeNothing) {
  scheduler_.startPattern(pattern("X---"), 120, false, kD);
  run(scheduler_, 4 * 12000, 256);
  std::vector<Event> strikes = recorder_.of('s');
  std::vector<Event> damps = recorder_.of('d');
  ASSERT_EQ(strikes.size(), 4u) << "one stroke, then three rests";
  ASSERT_EQ(damps.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(damps[i].stringId, strikes[i].stringId);
    EXPECT_EQ(damps[i].frame - strikes[i].frame, 30 * 48);
  }
}

TEST_F(StrumSchedulerTest, AChordChangesAtTheNextStepAndANewPatternTakesOverThere) {
  scheduler_.startPattern(pattern("D-D-"), 120, false, kG);
  run(scheduler_, 6000, 256);  // half way through the first step
  scheduler_.changeChord(kD);
  run(scheduler_, 6000 + 12000 + 2000, 256);  // the next stroke is step 2, at 24000
  std::vector<Event> events = recorder_.events;
  // Step 1 is a rest: the hand has moved, so strings 1 and 2 (no longer played) and 4 to 6
  // (another note) are let go at 12000, before the D chord's first stroke at 24000; string 3
  // holds the same note in both chords and rings on.
  std::vector<Event> releases = recorder_.of('r');
  ASSERT_EQ(releases.size(), 5u);
  for (const Event& e : releases) EXPECT_EQ(e.frame, 12000);
  std::vector<Event> strikes = recorder_.of('s');
  ASSERT_EQ(strikes.size(), 6u + 4u);
  EXPECT_EQ(strikes[6].frame, 24000);
  EXPECT_EQ(strikes[6].stringId, 3);
  EXPECT_EQ(strikes[6].noteId, kD[3]);

  // A new pattern given mid-step begins at the next step's frame, not at once.
  recorder_.events.clear();
  run(scheduler_, 7000, 256);  // now 33000; the next step is at 36000
  scheduler_.startPattern(pattern("U"), 120, false, kD);
  run(scheduler_, 15000, 256);
  strikes = recorder_.of('s');
  ASSERT_FALSE(strikes.empty());
  EXPECT_EQ(strikes.front().frame, 36000);
  EXPECT_EQ(strikes.front().stringId, 6);

  scheduler_.stopPattern();
  recorder_.events.clear();
  run(scheduler_, 48000, 256);
  EXPECT_TRUE(recorder_.of('s').empty());
  EXPECT_EQ(recorder_.of('r').size(), 4u) << "the strings it struck are let go";
}

TEST(StrumPatternText, ReadsWhatItWritesAndExplainsWhatItRefuses) {
  struct Case {
    const char* text;
    const char* problem;  // nullptr: valid
    int steps;
    int stepsPerBeat;
  };
  const Case cases[] = {
      {"D-DU-UDU", nullptr, 8, 2},
      {"d-du-udu", nullptr, 8, 2},
      {"D-DUX-DUD-DUX-DU/16", nullptr, 16, 4},
      {"DU/8", nullptr, 2, 2},
      {"", "no steps: use D, U, X and -, e.g. D-DU-UDU", 0, 0},
      {"/16", "no steps: use D, U, X and -, e.g. D-DU-UDU", 0, 0},
      {"D-DQ", "'Q' at step 4 is not D, U, X or -", 0, 0},
      {"D D", "' ' at step 2 is not D, U, X or -", 0, 0},
      {"D\x01", "a character that is not a letter at step 2 is not D, U, X or -", 0, 0},
      {"DU/32", "'/' at step 3 is not D, U, X or -", 0, 0},
      {"DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", "more than 32 steps", 0, 0},
  };
  for (const Case& c : cases) {
    ParsedStrumPattern parsed = parseStrumPattern(c.text);
    if (c.problem) {
      EXPECT_FALSE(parsed.pattern) << c.text;
      EXPECT_EQ(parsed.problem, c.problem);
      continue;
    }
    ASSERT_TRUE(parsed.pattern) << c.text << ": " << parsed.problem;
    EXPECT_EQ(parsed.pattern->count, c.steps);
    EXPECT_EQ(parsed.pattern->stepsPerBeat, c.stepsPerBeat);
    std::string again = strumPatternText(*parsed.pattern);
    EXPECT_EQ(strumPatternText(*parseStrumPattern(again).pattern), again);
  }
  EXPECT_EQ(strumPatternText(pattern("d-Du/8")), "D-DU");
  for (const NamedStrumPattern& common : kCommonStrumPatterns) {
    EXPECT_TRUE(parseStrumPattern(common.text).pattern) << common.name;
  }
}

// Through the mixer: each string of a strum starts sounding on its own frame, even inside a
// block, and the metronome clicks on the beat.
TEST(StrumThroughMixer, EachStringSoundsFromItsFrame) {
  auto engine = desktop::listening::readyEngine(false);
  Strummer& strummer = engine->strummer();
  desktop::listening::render(*engine, 1000);  // the strum begins off a block boundary
  strummer.strum({-1, 19, -1, -1, -1, -1, 43}, StrumStep::kDown, {.velocity = 100, .spreadMs = 3});
  std::vector<float> out = desktop::listening::mono(desktop::listening::render(*engine, 4800));
  auto firstSound = [&](size_t from) {
    for (size_t i = from; i < out.size(); ++i) {
      if (std::fabs(out[i]) > 1e-6f) return static_cast<int64_t>(i);
    }
    return int64_t{-1};
  };
  EXPECT_EQ(firstSound(0), 0);
  // String 6 joins 3 ms (144 frames) later: the level jumps there.
  float before = desktop::listening::peak(out, 100, 144);
  float after = desktop::listening::peak(out, 144, 188);
  EXPECT_GT(after, before * 1.3f);

  auto quiet = desktop::listening::readyEngine(false);
  quiet->strummer().startPattern(*parseStrumPattern("----").pattern, 120, true,
                                 {-1, -1, -1, -1, -1, -1, -1});
  out = desktop::listening::mono(desktop::listening::render(*quiet, 24000 + 100));
  EXPECT_GT(desktop::listening::peak(out, 0, 100), 0.05f) << "the click of beat 1";
  EXPECT_LT(desktop::listening::peak(out, 23000, 24000), 1e-6f) << "silence between beats";
  EXPECT_GT(desktop::listening::peak(out, 24000, 24100), 0.05f) << "the click of beat 2";
}

// What the mixer tells of its strums, for MIDI out and the takes: each note on the frame it
// sounds or stops, and a string struck again lets its note go first, with the same note too.
TEST(StrumThroughMixer, TheNotesStruckAreToldOnTheirFramesOneAtATimePerString) {
  auto engine = desktop::listening::readyEngine(false);
  Strummer& strummer = engine->strummer();
  desktop::listening::render(*engine, 1000);
  const StrumChord chord{-1, 19, -1, -1, -1, -1, 43};
  strummer.strum(chord, StrumStep::kDown, {.velocity = 100, .spreadMs = 3});
  desktop::listening::render(*engine, 4800);
  strummer.strum(chord, StrumStep::kDown, {.velocity = 100, .spreadMs = 3});
  desktop::listening::render(*engine, 4800);
  strummer.strum({-1, 21, -1, -1, -1, -1, -1}, StrumStep::kMute, {.velocity = 100, .spreadMs = 3});
  desktop::listening::render(*engine, 4800);
  struct Told {
    int64_t frame;
    int stringId, noteId, velocity;
    bool operator==(const Told&) const = default;
  };
  std::vector<Told> told;
  engine->struckNotes().drain([&](const StruckNote& n) {
    told.push_back({n.frame, n.stringId, n.noteId, n.velocity});
  });
  const std::vector<Told> expected = {
      {1000, 1, 19, 100},
      {1144, 6, 43, 100},
      {5800, 1, 19, 0},
      {5800, 1, 19, 100},
      {5944, 6, 43, 0},
      {5944, 6, 43, 100},
      {10600, 1, 19, 0},
      {10600, 1, 21, 70},
      {10600 + 30 * 48, 1, 21, 0},  // the palm stops a mute 30 ms on
  };
  ASSERT_EQ(told.size(), expected.size());
  for (size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(told[i], expected[i])
        << i << ": frame " << told[i].frame << " string " << told[i].stringId << " note "
        << told[i].noteId << " velocity " << told[i].velocity;
  }
}

}  // namespace
}  // namespace plectrum::engine
