// The mouse as one finger: strumming the strip and sliding along a string by dragging, dragging
// the neck scroller, the release that leaves no passed note ringing, and presses that a menu
// control drawn over the scene takes for itself.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "input/strum_velocity.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::FakeVoice;
using fake::TestRig;
using Cell = std::pair<int, int>;  // (string, note)

// Strip rows of 100 px from y 100 (string 1) to 700 (string 6) at the left; string 2's frets
// 0..7 side by side at y 200..300 on the neck; the scroller along the bottom.
constexpr float kStripX = 50;
constexpr float kFretRowY = 250;
constexpr float kScrollerY = 925;
float stripY(int stringId) {
  return 100.0f * static_cast<float>(stringId) + 50.0f;
}
float fretX(int fret) {
  return 225.0f + 50.0f * static_cast<float>(fret);
}

class MousePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.startUp();
    s.mainMode = "ready";
    s.specialStrings->setActive(true);
    s.chords->setActive(true);
    for (int string = 1; string <= 6; ++string) {
      rig.picker.areas.push_back(
          {{0, 100.0f * static_cast<float>(string), 100, 100}, &rig.stripCollider(string)});
    }
    for (int fret = 0; fret <= 7; ++fret) {
      rig.picker.areas.push_back(
          {{200.0f + 50.0f * static_cast<float>(fret), 200, 50, 100}, &rig.fretCollider(2, fret)});
    }
    rig.picker.areas.push_back({{300, 900, 400, 50}, s.miniGuitar});
  }

  // One frame with the pointer at a point, the button going down or up in it.
  void mouse(Vec2 at, bool down = false, bool up = false) {
    rig.input.mouse = at;
    rig.input.mouseDown = down;
    rig.input.mouseUp = up;
    rig.frame();
  }
  void finger(Vec2 at, TouchPhase phase) {
    rig.input.touches = {{phase, at}};
    rig.frame();
    if (phase == TouchPhase::Ended) {
      rig.input.touches.clear();
      rig.frame();
    }
  }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) s.FixedTick();
  }
  std::vector<int> playCounts() {
    std::vector<int> counts(7 * kNoteCount, 0);
    for (int i = kNoteCount; i < 7 * kNoteCount; ++i) {
      counts[i] = rig.voice(i / kNoteCount, i % kNoteCount).playCount;
    }
    return counts;
  }
  // The voices started since the counts were taken, by string, then note.
  std::vector<Cell> startedSince(std::vector<int>& counts) {
    std::vector<Cell> started;
    std::vector<int> now = playCounts();
    for (int i = 0; i < 7 * kNoteCount; ++i) {
      if (now[i] > counts[i]) started.push_back({i / kNoteCount, i % kNoteCount});
    }
    counts = now;
    return started;
  }
  std::vector<Cell> playing() {
    std::vector<Cell> cells;
    for (int string = 1; string <= 6; ++string) {
      for (int note = 0; note < kNoteCount; ++note) {
        if (rig.voice(string, note).playing) cells.push_back({string, note});
      }
    }
    return cells;
  }
  int fretNote(int fret) const { return s.firstNoteId + s.startString[2] + fret; }

  TestRig rig;
  StartScript& s = *rig.script;
};

// E major with string 3 muted: each string sounds once as the pointer enters its row, in the
// order crossed, even when one frame's motion crosses several rows.
TEST_F(MousePlay, ADragAcrossTheStripStrumsEachStringOnceAsThePointerEntersIt) {
  s.mainMode = "rhythm";
  s.currentChordStrings = {0, 2, -1, 1, 0, 0};
  auto chordNote = [&](int string) {
    return s.firstNoteId + s.startString[string] + s.currentChordStrings[string - 1];
  };
  std::vector<int> counts = playCounts();
  mouse({kStripX, 60}, true);  // above the strip: nothing yet
  EXPECT_TRUE(startedSince(counts).empty());
  mouse({kStripX, stripY(1)});
  EXPECT_EQ(startedSince(counts), (std::vector<Cell>{{1, chordNote(1)}}));
  mouse({kStripX + 20, stripY(1) + 30});  // still on string 1
  EXPECT_TRUE(startedSince(counts).empty());
  mouse({kStripX, stripY(4)});  // crosses 2 and the muted 3 in one frame
  EXPECT_EQ(startedSince(counts), (std::vector<Cell>{{2, chordNote(2)}, {4, chordNote(4)}}));
  EXPECT_EQ(s.lastNoteId, chordNote(4));
  mouse({kStripX, stripY(6) + 40});
  EXPECT_EQ(startedSince(counts), (std::vector<Cell>{{5, chordNote(5)}, {6, chordNote(6)}}));
  mouse({kStripX, stripY(6) + 40}, false, true);
  EXPECT_TRUE(startedSince(counts).empty());
  EXPECT_EQ(playing().size(), 5u);  // a strum rings on after the release, as a click on it does
}

// Fret 1 to 2, a pause long enough for fret 1's release to end, then one frame to fret 5 over 3
// and 4: every fret passed sounds (a touch, picked where it is in each frame, skips 3 and 4),
// each passed note is released as the next starts, and once the finger is up nothing rings.
TEST_F(MousePlay, ADragAlongAStringSlidesFretByFretAndLeavesNoPassedNoteRinging) {
  // Legato is off unless the player turns it on: each fret is picked again.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    rig.input.phone = touch;
    auto move = [&](Vec2 at, TouchPhase phase) {
      if (touch) {
        finger(at, phase);
      } else {
        mouse(at, phase == TouchPhase::Began, phase == TouchPhase::Ended);
      }
    };
    std::vector<int> counts = playCounts();
    move({fretX(1), kFretRowY}, TouchPhase::Began);
    move({fretX(2), kFretRowY}, TouchPhase::Moved);
    ticks(60);
    move({fretX(5), kFretRowY}, TouchPhase::Moved);
    std::vector<int> frets = touch ? std::vector<int>{1, 2, 5} : std::vector<int>{1, 2, 3, 4, 5};
    std::vector<Cell> slid;
    for (int fret : frets) slid.push_back({2, fretNote(fret)});
    EXPECT_EQ(startedSince(counts), slid);
    for (int fret : frets) {
      bool releasing = s.stopIds[fretNote(fret)][2] > 0;
      bool sounding = rig.voice(2, fretNote(fret)).playing;
      EXPECT_EQ(sounding && !releasing, fret == 5) << "fret " << fret;
    }
    move({fretX(5), kFretRowY}, TouchPhase::Ended);
    ticks(60);
    EXPECT_TRUE(playing().empty());
  }
}

// A press held on fret 2 of string 2 (a row 100 px tall): the pointer's place sets the pitch of
// the one picked voice, never a new pick, until it lets go past a row and a half.
TEST_F(MousePlay, AHeldFretBendsAcrossTheStringAndShakesAlongIt) {
  std::vector<int> counts = playCounts();
  mouse({fretX(2), kFretRowY}, true);
  FakeVoice& voice = rig.voice(2, fretNote(2));
  struct Step {
    Vec2 at;
    float semitones;
    float within = 0.01f;  // the row is measured to within a pixel
  };
  for (Step step :
       {Step{{fretX(2), 300}, 1.0f},  // half a row across: a semitone
        Step{{fretX(2), 350}, 2.0f},  // a row, into string 3's: a whole tone
        Step{{fretX(2), 380}, 2.0f},  // no further
        Step{{fretX(2), 200}, 1.0f},  // the other way bends up as well
        Step{{fretX(2), kFretRowY}, 0.0f},
        Step{{fretX(2) + 10, kFretRowY}, 0.15f},  // vibrato: a tenth of a row along
        Step{{fretX(2) - 10, kFretRowY}, -0.15f}, Step{{fretX(2) + 20, kFretRowY}, 0.3f},
        // A run of over a third of a row one way is no vibrato: no further up
        Step{{fretX(2) + 24, kFretRowY}, 0.33f, 0.04f}}) {
    mouse(step.at);
    EXPECT_NEAR(voice.pitchBend, step.semitones, step.within) << step.at.x << "," << step.at.y;
  }
  ticks(40);  // the hand rests: the vibrato settles, in tune
  EXPECT_EQ(voice.pitchBend, 0.0f);
  EXPECT_EQ(startedSince(counts), (std::vector<Cell>{{2, fretNote(2)}}));
  mouse({fretX(2) + 24, 420});  // let go: back to its pitch
  EXPECT_EQ(voice.pitchBend, 0.0f);
  mouse({fretX(2) + 24, 420}, false, true);
  ticks(60);
  EXPECT_TRUE(playing().empty());
}

// With legato on, a drag along the string glides the picked voice from fret to fret; the
// release ends it wherever the pointer is.
TEST_F(MousePlay, ALegatoSlideMovesThePickedVoiceWithoutANewPick) {
  s.legato = "yes";
  std::vector<int> counts = playCounts();
  mouse({fretX(1), kFretRowY}, true);
  mouse({fretX(2), kFretRowY});
  mouse({fretX(5), kFretRowY});
  EXPECT_EQ(startedSince(counts), (std::vector<Cell>{{2, fretNote(1)}}));
  EXPECT_NEAR(rig.voice(2, fretNote(1)).pitchBend, 4.0f, 0.2f) << "the last steps into the fret";
  ticks(30);
  EXPECT_EQ(rig.voice(2, fretNote(1)).pitchBend, 4.0f) << "settled in tune";
  EXPECT_EQ(s.mainMessage, "S. 2\n" + s.allNote[fretNote(5)]) << "the message shows what sounds";
  mouse({fretX(3), kFretRowY});
  ticks(30);
  EXPECT_EQ(rig.voice(2, fretNote(1)).pitchBend, 2.0f) << "and back down";
  mouse({fretX(3), kFretRowY}, false, true);
  ticks(60);
  EXPECT_TRUE(playing().empty());
  EXPECT_TRUE(startedSince(counts).empty());
}

TEST_F(MousePlay, ADragAcrossStringsOnTheNeckReleasesEveryStringItPlayedOnRelease) {
  // String 3's row reaches past a row and a half from the press, where the held string is let
  // go and the drag plays what it crosses.
  rig.picker.areas.push_back({{200, 300, 50, 200}, &rig.fretCollider(3, 0)});
  mouse({fretX(0), kFretRowY}, true);
  mouse({fretX(0), 450});
  EXPECT_EQ(playing().size(), 2u);
  mouse({fretX(0), 600}, false, true);  // off the neck, over the strip's rows of no collider
  ticks(60);
  EXPECT_TRUE(playing().empty());
}

TEST_F(MousePlay, TheNeckScrollerFollowsADrag) {
  mouse({350, kScrollerY}, true);
  EXPECT_EQ(s.lastMiniScreenPos, 350.0f);
  mouse({500, kScrollerY});
  EXPECT_EQ(s.lastMiniScreenPos, 500.0f);
  mouse({520, kScrollerY}, false, true);
  EXPECT_EQ(s.lastMiniScreenPos, 520.0f);  // the motion up to the release scrolls
  mouse({600, kScrollerY});                // the button is up: moving does nothing
  EXPECT_EQ(s.lastMiniScreenPos, 520.0f);
}

// A menu control over a fret takes the press, and the drag that follows plays nothing; a tile of
// the rhythm grid over a chord button lets the button choose the chord as well, and a note label
// over a string of the strip lets the string sound.
TEST_F(MousePlay, APressOnAMenuControlLeavesTheSceneBelowAlone) {
  const Vec2 coveredFret{fretX(3), kFretRowY};
  rig.picker.menuControls.insert({coveredFret.x, coveredFret.y});
  Vec2 chordButton = rig.pointOf(rig.chordButton(5));
  rig.picker.menuControls.insert({chordButton.x, chordButton.y});
  s.mainMessage = "before";
  std::vector<int> counts = playCounts();
  mouse(coveredFret, true);
  mouse({kStripX, stripY(2)});
  mouse({kStripX, stripY(2)}, false, true);
  rig.input.phone = true;
  finger(coveredFret, TouchPhase::Began);
  rig.input.phone = false;
  EXPECT_TRUE(startedSince(counts).empty());
  EXPECT_EQ(s.mainMessage, "before");

  mouse(chordButton, true);
  mouse(chordButton, false, true);
  EXPECT_EQ(s.selectedChordId, 4);
  const Vec2 labelledString{kStripX, stripY(3)};
  rig.picker.menuControls.insert({labelledString.x, labelledString.y});
  mouse(labelledString, true);
  rig.scheduler.advance(kStrikeWaitSeconds);  // held still
  EXPECT_EQ(startedSince(counts), (std::vector<Cell>{{3, s.firstNoteId + s.startString[3]}}));
}

}  // namespace
}  // namespace plectrum
