// Starting and stopping notes, the fixed-step envelope, two-hands play and the intro animation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/test_rig.h"
#include "support/value_printers.h"

// Every allocation of this test program is counted, so a test can show that a routine makes none.
// Kept out of line so the compiler does not pair the inlined malloc and free with new and delete.
namespace {
std::atomic<long> allocationCount{0};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocationCount;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace plectrum {
namespace {

using fake::FakeVoice;
using fake::TestRig;

class Playback : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.startUp();
    s.mainMode = "ready";
  }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) s.FixedTick();
  }
  bool marked(const VoiceMarks& marks, int noteId, int stringId) {
    return marks[noteId][stringId] > 0;
  }

  TestRig rig;
  StartScript& s = *rig.script;
};

TEST_F(Playback, StartMarksTheStringAndFullVolumeComesOnTheFirstStep) {
  s.StartPlayNote(16, 1, "standard");
  FakeVoice& voice = rig.voice(1, 16);
  EXPECT_TRUE(voice.playing);
  EXPECT_EQ(voice.volume(), 0.9f);
  EXPECT_TRUE(marked(s.startIds, 16, 1));
  EXPECT_EQ(s.fingerKeys[1], 16);
  EXPECT_EQ(s.stringKeys[1], 1);
  EXPECT_EQ(s.lastNoteId, 16);
  EXPECT_EQ(s.mainMessage, "S. 1\nE1");

  ticks(1);  // 0.9f + 0.1f rounds to exactly 1.0f
  EXPECT_EQ(voice.volume(), 1.0f);
  EXPECT_FALSE(marked(s.startIds, 16, 1));
  ticks(200);  // held: untouched until it is stopped
  EXPECT_TRUE(voice.playing);
  EXPECT_EQ(voice.volume(), 1.0f);
}

struct EnvelopeCase {
  const char* name;
  float startVolume, attackStep, releaseStep;
  int attackSteps;   // steps until full volume
  int releaseSteps;  // steps from full volume until the voice stops
};

class EnvelopeSteps : public Playback, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(EnvelopeSteps, AttackThenReleaseTakeTheirSteps) {
  const EnvelopeCase& c = GetParam();
  s.startAttackVolume = c.startVolume;
  s.volumeAttackStep = c.attackStep;
  s.volumeReleaseStep = c.releaseStep;
  FakeVoice& voice = rig.voice(2, 30);
  s.StartPlayNote(30, 2, "standard");
  ticks(c.attackSteps - 1);
  EXPECT_LT(voice.volume(), 1.0f);
  ticks(1);
  EXPECT_EQ(voice.volume(), 1.0f);
  EXPECT_FALSE(marked(s.startIds, 30, 2));

  s.StopPlayNote(30, 2);
  EXPECT_EQ(s.stringKeys[2], 0);
  ticks(c.releaseSteps - 1);
  EXPECT_TRUE(voice.playing);
  EXPECT_GT(voice.volume(), 0.0f);
  ticks(1);
  EXPECT_FALSE(voice.playing);
  EXPECT_EQ(voice.volume(), 0.0f);  // an overshooting step lands on exactly 0
  EXPECT_FALSE(marked(s.stopIds, 30, 2));
}

// Float rounding leaves a sliver below the last whole step, hence 51 and 101 rather than 50 and
// 100.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, EnvelopeSteps,
    ::testing::Values(EnvelopeCase{"StartUpDefaults", 0.9f, 0.1f, 0.02f, 1, 51},
                      EnvelopeCase{"AttackModeOff", 0.99f, 0.01f, 0.01f, 1, 101},
                      EnvelopeCase{"OptionsReset", 0.9f, 0.1f, 0.05f, 1, 20},
                      EnvelopeCase{"SlowAttackOvershoots", 0.5f, 0.2f, 0.3f, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playback, RestartingAFadingNoteTakesItBack) {
  FakeVoice& voice = rig.voice(1, 16);
  s.StartPlayNote(16, 1, "standard");
  ticks(1);
  s.StopPlayNote(16, 1);
  ticks(10);
  ASSERT_LT(voice.volume(), 1.0f);

  s.StartPlayNote(16, 1, "standard");
  EXPECT_EQ(voice.playCount, 2);
  EXPECT_EQ(voice.volume(), 0.9f);
  EXPECT_FALSE(marked(s.stopIds, 16, 1));
  EXPECT_TRUE(marked(s.startIds, 16, 1));
  ticks(200);
  EXPECT_TRUE(voice.playing);
  EXPECT_EQ(voice.volume(), 1.0f);
}

TEST_F(Playback, ANewNoteOnAStringReleasesTheOldOne) {
  FakeVoice& oldVoice = rig.voice(1, 16);
  FakeVoice& newVoice = rig.voice(1, 17);
  FakeVoice& otherString = rig.voice(2, 21);
  s.StartPlayNote(21, 2, "standard");
  s.StartPlayNote(16, 1, "standard");
  ticks(1);
  s.StartPlayNote(17, 1, "standard");
  EXPECT_TRUE(marked(s.stopIds, 16, 1));
  EXPECT_TRUE(marked(s.startIds, 17, 1));
  EXPECT_EQ(s.fingerKeys[1], 17);
  EXPECT_EQ(s.stringKeys[1], 1);

  ticks(50);  // both heard while the old note fades
  EXPECT_TRUE(oldVoice.playing);
  EXPECT_TRUE(newVoice.playing);
  ticks(1);
  EXPECT_FALSE(oldVoice.playing);
  EXPECT_TRUE(newVoice.playing);
  // 17 still sounds, so the string stays marked: the next note or the sweep releases it.
  EXPECT_EQ(s.stringKeys[1], 1);
  s.StartPlayNote(18, 1, "standard");
  EXPECT_TRUE(marked(s.stopIds, 17, 1));
  EXPECT_TRUE(otherString.playing);
  EXPECT_EQ(s.stringKeys[2], 2);
}

TEST_F(Playback, StoppingAnIdleVoiceRunsASilentRelease) {
  FakeVoice& voice = rig.voice(4, 40);
  s.StopPlayNote(40, 4);
  ticks(51);
  EXPECT_EQ(voice.stopCount, 1);
  EXPECT_EQ(voice.playCount, 0);
  EXPECT_FALSE(marked(s.stopIds, 40, 4));
}

TEST_F(Playback, FixedTickAllocatesNothingAndLeavesUnmarkedVoicesAlone) {
  s.volumeReleaseStep = 0.001f;
  s.StartPlayNote(16, 1, "standard");
  s.StartPlayNote(40, 6, "standard");
  s.StopPlayNote(40, 6);
  rig.voice(5, 50).setVolume(0.3f);  // unmarked, though not at a rest volume
  long before = allocationCount;
  ticks(100);
  EXPECT_EQ(allocationCount - before, 0);
  EXPECT_EQ(rig.voice(5, 50).volume(), 0.3f);
  EXPECT_EQ(rig.voice(1, 16).volume(), 1.0f);
  EXPECT_LT(rig.voice(6, 40).volume(), 0.9f);
}

TEST_F(Playback, NotesOutsideTheTableAreIgnored) {
  for (const char* hands : {"no", "yes"}) {
    s.twoHands = hands;
    for (int note : {-1, 73}) {
      s.mainMessage = "before";
      s.StartPlayNote(note, 3, "standard");
      if (s.twoHands == "no") s.StartPlayNote(note, 3, "special");
      s.StopPlayNote(note, 3);
      EXPECT_EQ(s.mainMessage, "before") << hands << " " << note;
      EXPECT_EQ(s.lastNoteId, -1);
      EXPECT_EQ(s.specialId[3], 26);
      EXPECT_EQ(s.stringKeys[3], 0);
    }
  }
  for (int note = 0; note < kNoteCount; ++note) {
    EXPECT_EQ(rig.voice(3, note).playCount, 0);
    EXPECT_FALSE(marked(s.stopIds, note, 3));
  }
}

TEST_F(Playback, TwoHandsFrettingChoosesAndTheStripSounds) {
  s.twoHands = "yes";
  s.StartPlayNote(31, 3, "standard");
  EXPECT_EQ(s.mainMessage, "S. 3\nG2");
  EXPECT_EQ(s.specialId[3], 31);
  EXPECT_EQ(s.lastNoteId, -1);
  EXPECT_EQ(s.stringKeys[3], 0);
  EXPECT_EQ(rig.voice(3, 31).playCount, 0);

  s.StartPlayNote(5, 3, "special");  // the strip sounds the chosen note, whatever it is given
  EXPECT_EQ(rig.voice(3, 31).playCount, 1);
  EXPECT_EQ(rig.voice(3, 5).playCount, 0);
  EXPECT_EQ(s.lastNoteId, 31);
  EXPECT_EQ(s.fingerKeys[3], 31);
}

TEST_F(Playback, OneHandStripPlaysTheNoteItIsGiven) {
  s.StartPlayNote(5, 3, "special");
  EXPECT_EQ(rig.voice(3, 5).playCount, 1);
  EXPECT_EQ(s.specialId[3], 26);
  EXPECT_EQ(s.lastNoteId, 5);
}

// Where the camera follows the guitar during the intro.
Vec3 behind(const SceneObject& guitar) {
  return guitar.localPosition() + Vec3{-1, 0, -10};
}

// The intro from a fresh start-up: (steps run, guitar rotation, scaleId) along the way.
TEST(Intro, RunsFourHundredTenStepsAndSnapsBack) {
  TestRig rig;
  rig.startUp();
  StartScript& s = *rig.script;
  fake::FakeSceneObject& guitar = rig.object("guitar");
  s.StartPlayNote(16, 1, "standard");  // no envelope work while the intro runs

  struct Stage {
    int steps;
    Vec3 rotation;
    float scaleId;
  };
  const Stage stages[] = {
      {50, {0, 0, 0}, 1.01f},     {51, {0, 0, 0}, 1.0f},          {141, {360, 0, 0}, 0.10f},
      {142, {364, 2, 2}, 0.10f},  {321, {1080, 360, 360}, 0.10f}, {322, {1084, 0, 0}, 0.11f},
      {409, {1432, 0, 0}, 0.98f},
  };
  int done = 0;
  for (const Stage& stage : stages) {
    for (; done < stage.steps; ++done) s.FixedTick();
    EXPECT_EQ(s.mainMode, "demo") << stage.steps;
    EXPECT_EQ(guitar.eulerAngles, stage.rotation) << stage.steps;
    EXPECT_NEAR(s.scaleId, stage.scaleId, 1e-4) << stage.steps;
    EXPECT_NEAR(guitar.localScale().x, stage.scaleId, 1e-4) << stage.steps;
    EXPECT_EQ(rig.camera.localPosition(), behind(guitar));
  }
  EXPECT_EQ(rig.voice(1, 16).volume(), 0.9f);

  s.FixedTick();  // step 410: 718 -> 720
  EXPECT_EQ(s.mainMode, "continue");
  EXPECT_NEAR(s.scaleId, 0.99f, 1e-4);
  EXPECT_EQ(guitar.eulerAngles, (Vec3{0, 0, 0}));
  EXPECT_EQ(guitar.localScale(), s.screenObject->localScale());
  EXPECT_EQ(rig.camera.localPosition(), behind(guitar));
  EXPECT_NEAR(s.miniScreen->localPosition().x, -0.05f, 1e-6);  // the scroller's frame was placed
  EXPECT_EQ(s.lastMiniScreenPos, 400.0f);
}

}  // namespace
}  // namespace plectrum
