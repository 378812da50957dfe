// Fingers held on frets of the touch screen, as the mouse's press is held: bends across the
// string, vibrato along it, legato slides, the let-go past a row and a half, and several fingers
// at once, each moving the note of its own string, whatever the order of the touch list. With
// finger bends off, moving fingers play as they always have.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::FakeVoice;
using fake::TestRig;
using Cell = std::pair<int, int>;  // (string, note)
using P = TouchPhase;

// Frets 0..7 of strings 2, 3 and 4 side by side, 50 px wide; string 2's row at y 200..300,
// string 3's below it at 300..400 (a bend's neighbour), string 4's at 500..600, apart.
constexpr float kRowTop[] = {0, 0, 200, 300, 500};
float fretX(int fret) {
  return 225.0f + 50.0f * static_cast<float>(fret);
}
float rowY(int stringId) {
  return kRowTop[stringId] + 50.0f;
}

class TouchHold : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.startUp();
    s.mainMode = "ready";
    s.fingerBends = "yes";
    rig.input.phone = true;
    for (int string : {2, 3, 4}) {
      for (int fret = 0; fret <= 7; ++fret) {
        rig.picker.areas.push_back(
            {{200.0f + 50.0f * static_cast<float>(fret), kRowTop[string], 50, 100},
             &rig.fretCollider(string, fret)});
      }
    }
  }

  // One frame in which the screen reports these touches, in this order.
  void frame(std::vector<Touch> touches) {
    rig.input.touches = std::move(touches);
    rig.frame();
  }
  // One finger, id 1, as the only touch of a frame.
  void finger(Vec2 at, TouchPhase phase) { frame({{phase, at, 1}}); }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) s.FixedTick();
  }
  int fretNote(int stringId, int fret) const {
    return s.firstNoteId + s.startString[stringId] + fret;
  }
  FakeVoice& voiceOf(int stringId, int fret) {
    return rig.voice(stringId, fretNote(stringId, fret));
  }
  int picks() {
    int count = 0;
    for (int string = 1; string <= 6; ++string) {
      for (int note = 0; note < kNoteCount; ++note) count += rig.voice(string, note).playCount;
    }
    return count;
  }
  std::vector<Cell> releasing() {
    std::vector<Cell> cells;
    for (int string = 1; string <= 6; ++string) {
      for (int note = 0; note < kNoteCount; ++note) {
        if (s.stopIds[note][string] > 0) cells.push_back({string, note});
      }
    }
    return cells;
  }

  TestRig rig;
  StartScript& s = *rig.script;
};

// Fret 2 of string 2, a row 100 px tall: where the finger is sets the pitch of the one voice it
// picked. Lifted while bent onto string 3's row, it releases its own note only.
TEST_F(TouchHold, AFingerOnAFretBendsAcrossTheStringAndShakesAlongIt) {
  finger({fretX(2), rowY(2)}, P::Began);
  FakeVoice& voice = voiceOf(2, 2);
  struct Step {
    Vec2 at;
    float semitones;
  };
  for (Step step : {Step{{fretX(2), 300}, 1.0f},  // half a row across: a semitone
                    Step{{fretX(2), 350}, 2.0f},  // a row, over string 3's fret: a whole tone
                    Step{{fretX(2), 380}, 2.0f},  // no further
                    Step{{fretX(2), 200}, 1.0f},  // the other way bends up as well
                    Step{{fretX(2), rowY(2)}, 0.0f},
                    Step{{fretX(2) + 10, rowY(2)}, 0.15f},  // vibrato: a tenth of a row along
                    Step{{fretX(2) - 10, rowY(2)}, -0.15f}, Step{{fretX(2) + 20, rowY(2)}, 0.3f},
                    // 40 px one way is over a third of a row: a slide on its way, no vibrato
                    Step{{fretX(2) - 20, rowY(2)}, 0.3f}}) {
    finger(step.at, P::Moved);
    EXPECT_NEAR(voice.pitchBend, step.semitones, 0.01) << step.at.x << "," << step.at.y;
  }
  ticks(40);  // the finger rests: the vibrato settles, in tune
  EXPECT_EQ(voice.pitchBend, 0.0f);
  finger({fretX(2), 350}, P::Moved);
  EXPECT_EQ(picks(), 1) << "one pick, however the finger moved";
  finger({fretX(2), 350}, P::Ended);
  EXPECT_EQ(releasing(), (std::vector<Cell>{{2, fretNote(2, 2)}}));
}

// Two fingers move in the same frames, each bending its own string; the list's order changes
// and a finger leaves it, and each finger still moves its own note.
TEST_F(TouchHold, EachFingerBendsItsOwnString) {
  const int a = 4, b = 9;  // the fingers' ids
  frame({{P::Began, {fretX(2), rowY(2)}, a}, {P::Began, {fretX(3), rowY(4)}, b}});
  FakeVoice& onTwo = voiceOf(2, 2);
  FakeVoice& onFour = voiceOf(4, 3);
  struct Step {
    std::vector<Touch> touches;
    float two, four;  // the semitones each string's note is bent
  };
  const Step steps[] = {
      {{{P::Moved, {fretX(2), 300}, a}, {P::Moved, {fretX(3), 650}, b}}, 1.0f, 2.0f},
      {{{P::Stationary, {fretX(3), 650}, b}, {P::Moved, {fretX(2), rowY(2)}, a}}, 0.0f, 2.0f},
      {{{P::Moved, {fretX(3), 590}, b}, {P::Moved, {fretX(2), 350}, a}}, 2.0f, 0.8f},
      {{{P::Ended, {fretX(2), 350}, a}, {P::Moved, {fretX(3), rowY(4)}, b}}, 2.0f, 0.0f},
      {{{P::Moved, {fretX(3), 520}, b}}, 2.0f, 0.6f},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    frame(steps[i].touches);
    EXPECT_NEAR(onTwo.pitchBend, steps[i].two, 0.01) << "step " << i;
    EXPECT_NEAR(onFour.pitchBend, steps[i].four, 0.01) << "step " << i;
  }
  EXPECT_EQ(picks(), 2) << "no finger picked its note again, nor the other's";
  EXPECT_EQ(releasing(), (std::vector<Cell>{{2, fretNote(2, 2)}}));
  frame({{P::Ended, {fretX(3), 520}, b}});
  EXPECT_EQ(releasing(), (std::vector<Cell>{{2, fretNote(2, 2)}, {4, fretNote(4, 3)}}));
}

// With legato on, a finger glides the voice it picked from fret to fret; lifted, that voice ends.
TEST_F(TouchHold, ALegatoSlideMovesThePickedVoiceWithoutANewPick) {
  s.legato = "yes";
  finger({fretX(1), rowY(2)}, P::Began);
  finger({fretX(2), rowY(2)}, P::Moved);
  finger({fretX(5), rowY(2)}, P::Moved);
  ticks(30);
  EXPECT_EQ(voiceOf(2, 1).pitchBend, 4.0f);
  EXPECT_EQ(picks(), 1);
  EXPECT_EQ(s.mainMessage, "S. 2\n" + s.allNote[fretNote(2, 5)]);
  finger({fretX(5), rowY(2)}, P::Ended);
  EXPECT_EQ(releasing(), (std::vector<Cell>{{2, fretNote(2, 1)}}));
}

// Past a row and a half across, the string is let go, back at its pitch, and the finger plays on
// as any moving finger does: the fret it reaches starts, and the note it left rings on.
TEST_F(TouchHold, PastARowAndAHalfTheFingerLetsGoAndPlaysOn) {
  finger({fretX(2), rowY(2)}, P::Began);
  finger({fretX(2), 330}, P::Moved);
  finger({fretX(2), rowY(4)}, P::Moved);
  EXPECT_EQ(voiceOf(2, 2).pitchBend, 0.0f);
  EXPECT_EQ(voiceOf(4, 2).playCount, 1);
  finger({fretX(2), rowY(4)}, P::Ended);
  EXPECT_EQ(releasing(), (std::vector<Cell>{{4, fretNote(4, 2)}}));
  EXPECT_TRUE(voiceOf(2, 2).playing);
}

// A string picked again by another finger is that finger's: the first one's moves bend nothing.
TEST_F(TouchHold, AStringPickedAgainIsNoLongerBentByTheFingerThatLeftIt) {
  frame({{P::Began, {fretX(2), rowY(2)}, 1}});
  frame({{P::Stationary, {fretX(2), rowY(2)}, 1}, {P::Began, {fretX(6), rowY(2)}, 2}});
  frame({{P::Moved, {fretX(2), 350}, 1}, {P::Stationary, {fretX(6), rowY(2)}, 2}});
  EXPECT_EQ(voiceOf(2, 6).pitchBend, 0.0f);
  EXPECT_EQ(voiceOf(2, 2).pitchBend, 0.0f);
  EXPECT_EQ(s.fingerKeys[2], fretNote(2, 6));
}

// Finger bends off: a finger pushed across its string plays the neighbour's fret, and two fingers
// moving in the same frames pick their notes again each frame, as they share the last note.
TEST_F(TouchHold, WithFingerBendsOffMovingFingersPlayAsBefore) {
  s.fingerBends = "no";
  finger({fretX(2), rowY(2)}, P::Began);
  finger({fretX(2), 350}, P::Moved);
  EXPECT_EQ(voiceOf(2, 2).pitchBend, 0.0f);
  EXPECT_EQ(voiceOf(3, 2).playCount, 1);
  finger({fretX(2), 350}, P::Ended);

  const int a = 4, b = 9;
  frame({{P::Began, {fretX(2), rowY(2)}, a}, {P::Began, {fretX(3), rowY(4)}, b}});
  int before = picks();
  for (int i = 0; i < 3; ++i) {
    frame({{P::Moved, {fretX(2) + 1.0f, rowY(2)}, a}, {P::Moved, {fretX(3) + 1.0f, rowY(4)}, b}});
  }
  EXPECT_EQ(picks() - before, 6) << "each finger's note again in each of three frames";
}

}  // namespace
}  // namespace plectrum
