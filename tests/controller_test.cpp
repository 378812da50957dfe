// The controller's face as the platform drives it: the scene handed over once, the entry points,
// MIDI input passed on, and what the loop asks of it (fixed steps, frames, the envelope and the
// strings' open notes MIDI input plays with).
#include "controller/controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/default_tuning.h"
#include "support/fake_gui.h"
#include "support/fake_scene.h"
#include "support/fake_services.h"
#include "support/rig_scene.h"

namespace plectrum {
namespace {

using fake::FakeSceneObject;
using fake::FakeVoice;

class ControllerFace : public ::testing::Test {
 protected:
  // The controller is made at the first use, so a test can store settings before.
  Controller& face() {
    if (!face_) {
      scene.build(handles, camera, {});
      face_ = std::make_unique<Controller>(Platform{.application = &app,
                                                    .input = &input,
                                                    .picker = &picker,
                                                    .gui = &gui,
                                                    .prefs = &prefs,
                                                    .scheduler = &scheduler,
                                                    .ads = &ads,
                                                    .sound = &sound},
                                           handles, RunChoices{.adUnitId = "face-test"});
    }
    return *face_;
  }

  // Fixed steps while the controller wants them; how many it took, at most `limit`.
  int ticksWhileWanted(int limit) {
    int ticks = 0;
    while (face().fixedStepsWanted() && ticks < limit) {
      face().FixedTick();
      ++ticks;
    }
    return ticks;
  }

  // Started, through the intro, and on the lead guitar's screen.
  void startAndPlay() {
    face().StartUp();
    ticksWhileWanted(1000);
    gui.clickCaption("Click To Continue");
    gui.beginPass();
    face().DrawMenus();
    ASSERT_EQ(face().shown().mainMode, "ready");
  }

  Vec2 pointOf(const SceneObject& target) const {
    for (const auto& [point, hit] : picker.targets) {
      if (hit.object == &target) return point;
    }
    ADD_FAILURE() << "object " << target.name() << " is not pickable";
    return {};
  }

  // One frame of input, as the loop reads it.
  void frame() {
    face().ProcessInput();
    input.endFrame();
  }

  FakeVoice& voice(int stringId, int noteId) {
    return static_cast<FakeSceneObject*>(handles.voicesOf(stringId)[noteId])->voice;
  }

  fake::FakeApplication app{800, 480};
  fake::FakeInput input;
  fake::FakePicker picker;
  fake::FakeGui gui;
  fake::FakePreferenceStore prefs;
  fake::ManualScheduler scheduler;
  fake::FakeAdSdk ads;
  fake::FakeSoundOptions sound;
  fake::FakeCamera camera{800, 480};
  fake::RigScene scene{picker};
  SceneHandles handles;

 private:
  std::unique_ptr<Controller> face_;
};

// The loop steps the controller only while it asks: through the intro, and for a note until its
// attack is at full and again until its release has stopped the voice. Asking too briefly would
// leave a note ringing at its attack volume, or never stopped.
TEST_F(ControllerFace, FixedStepsAreWantedUntilTheIntroAndEachEnvelopeEnd) {
  face().StartUp();
  EXPECT_EQ(face().shown().mainMode, "demo");
  EXPECT_TRUE(face().animating()) << "the intro moves the guitar";
  EXPECT_LT(ticksWhileWanted(1000), 1000);
  EXPECT_EQ(face().shown().mainMode, "continue");
  EXPECT_FALSE(face().animating());

  gui.clickCaption("Click To Continue");
  gui.beginPass();
  face().DrawMenus();
  ASSERT_EQ(face().shown().mainMode, "ready");
  EXPECT_FALSE(face().fixedStepsWanted()) << "nothing sounds";

  FakeSceneObject& fret = scene.fretCollider(1, 3);
  input.mouse = pointOf(fret);
  input.mouseDown = true;
  frame();
  int noteId = kDefaultFirstNoteId + kDefaultStringOffsets[1] + 3;  // in the default tuning
  ASSERT_TRUE(voice(1, noteId).playing);
  EXPECT_GT(ticksWhileWanted(100), 0);
  EXPECT_FALSE(face().fixedStepsWanted());
  EXPECT_EQ(voice(1, noteId).volume(), 1.0f) << "the attack ran to full";

  input.mouseUp = true;
  frame();
  EXPECT_GT(ticksWhileWanted(1000), 0);
  EXPECT_FALSE(voice(1, noteId).playing) << "the release ran to silence";
  EXPECT_EQ(voice(1, noteId).volume(), 0.0f);
}

// On the phone, a finger lifted leaves its string marked until the next frame's sweep releases
// it: the loop must draw that frame though no event comes.
TEST_F(ControllerFace, APhoneFingerLiftedAsksForTheFrameThatReleasesItsString) {
  input.phone = true;
  startAndPlay();
  input.touches = {{TouchPhase::Began, pointOf(scene.fretCollider(2, 5))}};
  frame();
  EXPECT_FALSE(face().animating()) << "a finger is down";
  input.touches.clear();
  EXPECT_TRUE(face().animating());
  frame();
  EXPECT_FALSE(face().animating());
}

// MIDI input plays in the tuning the neck sounds: each open string raised by the capo, with the
// envelope the options set.
TEST_F(ControllerFace, MidiInputIsGivenTheCapoedOpenStringsAndTheStoredEnvelope) {
  prefs.setInt("capoFret", 5);
  prefs.setFloat("startAttackVolume", 0.5f);
  prefs.setFloat("volumeAttackStep", 0.25f);
  prefs.setFloat("volumeReleaseStep", 0.125f);
  face().StartUp();
  OpenStrings open = face().soundingOpenStrings();
  EXPECT_EQ(open.capoFret, 5);
  for (int s = 1; s <= 6; ++s) {
    EXPECT_EQ(open.soundingNotes[s], kDefaultFirstNoteId + kDefaultStringOffsets[s] + 5) << s;
  }
  Envelope envelope = face().envelopeInForce();
  EXPECT_EQ(envelope.startAttackVolume, 0.5f);
  EXPECT_EQ(envelope.volumeAttackStep, 0.25f);
  EXPECT_EQ(envelope.volumeReleaseStep, 0.125f);
}

// The status line names a MIDI note as a click on the neck names it, once, when it is struck; a
// note already sounding, or one outside the note table, leaves the line as it is.
TEST_F(ControllerFace, AMidiNoteNewlyStruckIsNamedInTheStatusLine) {
  startAndPlay();
  struct Case {
    std::array<int, 7> notes;
    std::array<bool, 7> struck;
    const char* message;
  };
  const Case cases[] = {
      {{-1, -1, -1, 40, -1, -1, -1}, {false, false, false, true}, "S. 3\nE3"},
      {{-1, 45, -1, 40, -1, -1, -1}, {false, true}, "S. 1\nA3"},
      {{-1, 45, -1, 40, -1, 52, -1}, {false, false, false, false, false, true}, "S. 5\nE4"},
      {{-1, 45, -1, 40, -1, 52, -1}, {}, "S. 5\nE4"},
      {{-1, 99, -1, -1, -1, -1, -1}, {false, true}, "S. 5\nE4"},
  };
  for (const Case& c : cases) {
    face().showMidiNotes(c.notes, c.struck);
    EXPECT_EQ(face().shown().mainMessage, c.message);
  }
}

}  // namespace
}  // namespace plectrum
