// Touch and mouse play: the play-mode gate, the no-touch sweep, frets, the strumming strip,
// chord buttons, the neck scroller, the zoom buttons and Escape.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "input/strum_velocity.h"
#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::FakeSceneObject;
using fake::TestRig;
using Cell = std::pair<int, int>;  // (string, note)

// Checks what ProcessInput does with touches, the mouse and a few keys, by comparing voices and
// controller state before and after a frame. The fixture starts the rig, forces a play mode and
// offers helpers that send one touch and list the voices started or releasing. Single touches with
// a plain outcome are rows of a table run by one parameterized test; longer sequences have tests
// of their own. Expected notes follow from the open strings, 16, 21, 26, 31, 35 and 40 for strings
// 1 to 6, plus the fret.
constexpr Vec2 kNowhere{0, 0};

// Started voices are found from play counts and releasing ones from stopIds, so a test can tell a
// note that rings on from one being let go.
class TouchPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.startUp();
    // Setting the mode directly skips the intro and the menu click; tests for other modes
    // overwrite it.
    s.mainMode = "ready";
    rig.input.phone = true;
    s.specialStrings->setActive(true);  // as the menus show them for play
    s.chords->setActive(true);
  }
  // A finger that comes down stays still until a string of the strip under it has struck.
  void touch(Vec2 at, TouchPhase phase) {
    rig.input.touches = {{phase, at}};
    rig.frame();
    // Only a touch that begins needs the wait to run out; for the other phases the scheduler stays
    // where it is.
    if (phase == TouchPhase::Began) rig.scheduler.advance(kStrikeWaitSeconds);
  }
  void touch(const SceneObject& target, TouchPhase phase) { touch(rig.pointOf(target), phase); }
  void noTouch() {
    // Touches stay in the fake until replaced, so they are cleared by hand to get a frame without
    // any.
    rig.input.touches.clear();
    rig.frame();
  }
  // A pickable object of the test's own at a point of its own.
  FakeSceneObject& extraTarget(const std::string& name, const std::string& tag,
                               bool hasCollider = true) {
    // A deque, because the picker keeps the address of each target while more are added.
    FakeSceneObject& made = extras.emplace_back(name, tag);
    // The size already counts the new object, so the first target sits at (900, 901), far from the
    // rig's own grid points.
    rig.picker.place({900, static_cast<float>(900 + extras.size())}, &made, hasCollider);
    return made;
  }
  // Play counts of every voice, at index string x 73 + note.
  std::vector<int> playCounts() {
    std::vector<int> counts(7 * kNoteCount, 0);
    // Starts at string 1, as there is no string 0; its 73 counts stay zero. String 2, note 21 is
    // at 2 x 73 + 21 = 167.
    for (int i = kNoteCount; i < 7 * kNoteCount; ++i) {
      counts[i] = rig.voice(i / kNoteCount, i % kNoteCount).playCount;
    }
    return counts;
  }
  // Cells come out ordered by string and then note, and a voice started twice is listed once, so
  // expected lists must follow that order.
  std::vector<Cell> startedSince(const std::vector<int>& before) {
    std::vector<Cell> started;
    std::vector<int> now = playCounts();
    for (int i = 0; i < 7 * kNoteCount; ++i) {
      if (now[i] > before[i]) started.push_back({i / kNoteCount, i % kNoteCount});
    }
    return started;
  }
  // A positive stopIds entry marks a note being released. The order here is by note first and
  // string second, unlike startedSince.
  std::vector<Cell> releasing() {
    std::vector<Cell> cells;
    for (int note = 0; note < kNoteCount; ++note) {
      for (int string = 1; string <= 6; ++string) {
        if (s.stopIds[note][string] > 0) cells.push_back({string, note});
      }
    }
    return cells;
  }

  TestRig rig;
  // Bound to the script inside rig, so it must be declared after rig.
  StartScript& s = *rig.script;
  std::deque<FakeSceneObject> extras;
};

TEST_F(TouchPlay, NothingIsReadOutsideThePlayModes) {
  for (const char* mode : {"demo", "continue", "options", "groupMode", "exit"}) {
    s.mainMode = mode;
    // A held note gives a stray sweep something to release, which would show in stringKeys and
    // stopIds.
    s.StartPlayNote(16, 1, "standard");
    // The count is compared with its value from before, to prove that the screen was not even
    // searched for a target.
    int picks = rig.picker.pickCount;
    for (bool phone : {true, false}) {
      rig.input.phone = phone;
      noTouch();  // no sweep
      touch(rig.fretCollider(2, 0), TouchPhase::Began);
      rig.input.touches.clear();
      rig.mouseDownOn(rig.fretCollider(3, 0));
      // Both keys go down together: Tab must play nothing and Escape must not quit, with the phone
      // flag on or off.
      rig.input.keysDown = {Key::Tab, Key::Escape};
      rig.frame();
    }
    EXPECT_EQ(rig.picker.pickCount, picks) << mode;
    EXPECT_EQ(s.touchCounter, 0) << mode;
    EXPECT_EQ(s.stringKeys[1], 1) << mode;
    EXPECT_TRUE(releasing().empty()) << mode;
    EXPECT_EQ(rig.voice(2, 21).playCount + rig.voice(3, 26).playCount, 0) << mode;
    EXPECT_EQ(rig.voice(1, 28).playCount, 0) << mode;
    EXPECT_EQ(rig.app.quitCount, 0) << mode;
  }
}

// With no touch on the screen, a sweep comes on the first frame and then every 21 frames: 1, 22,
// 43. Two strings are held to show that one sweep releases both.
TEST_F(TouchPlay, SweepReleasesHeldNotesOnFrames1And22And43) {
  s.StartPlayNote(16, 1, "standard");
  s.StartPlayNote(31, 4, "standard");
  std::vector<int> sweptOn;
  for (int frame = 1; frame <= 50; ++frame) {
    s.stringKeys[1] = 1;  // held again before every frame
    s.stringKeys[4] = 4;
    // Clearing the release marks makes a positive value after the frame the work of that frame
    // alone.
    s.stopIds[16][1] = s.stopIds[31][4] = 0;
    noTouch();
    bool one = s.stopIds[16][1] > 0, four = s.stopIds[31][4] > 0;
    EXPECT_EQ(one, four) << frame;
    if (one) sweptOn.push_back(frame);
  }
  EXPECT_EQ(sweptOn, (std::vector<int>{1, 22, 43}));

  // The point hits no object, so the touch itself is what resets the counter. Without the reset
  // the next sweep would be due on frame 64, not on the very next empty frame.
  touch(kNowhere, TouchPhase::Stationary);  // any touch starts the count again
  EXPECT_EQ(s.touchCounter, 0);
  s.stringKeys[1] = 1;
  noTouch();
  EXPECT_GT(s.stopIds[16][1], 0);
}

// One row: a single touch in a given mode, with the voices it must start and those that must be
// releasing afterwards.
struct TouchCase {
  const char* name;
  const char* mode;
  TouchPhase phase;
  // A function rather than a reference, because the table exists before the rig of a test does.
  std::function<SceneObject&(TestRig&)> target;
  // Optional setup, run after the mode is set; nullptr means none.
  std::function<void(StartScript&)> before;
  std::vector<Cell> started;
  std::vector<Cell> released;
};

// Lets gtest show the row's name instead of the raw bytes of the struct.
void PrintTo(const TouchCase& c, std::ostream* os) {
  *os << c.name;
}

class TouchRows : public TouchPlay, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchRows, StartAndReleaseTheRightVoices) {
  const TouchCase& c = GetParam();
  s.mainMode = c.mode;
  // This runs before the counts are taken, so a note started by the setup is not reported as
  // started by the touch.
  if (c.before) c.before(s);
  std::vector<int> counts = playCounts();
  touch(c.target(rig), c.phase);
  EXPECT_EQ(startedSince(counts), c.started);
  EXPECT_EQ(releasing(), c.released);
}

// The explicit reference return type matters: a plain lambda would return the collider by value,
// and the picker knows only the original's address.
auto fret(int string, int fretNumber) {
  return [=](TestRig& rig) -> SceneObject& { return rig.fretCollider(string, fretNumber); };
}
auto strip(int string) {
  return [=](TestRig& rig) -> SceneObject& { return rig.stripCollider(string); };
}
auto chordButton(int number) {
  return [=](TestRig& rig) -> SceneObject& { return rig.chordButton(number); };
}
// Chord frets are stored from index 0, so string 5 is entry 4. A fret of -1 mutes the string.
auto withChordFret(int string, int chordFret) {
  return [=](StartScript& s) { s.currentChordStrings[string - 1] = chordFret; };
}

using P = TouchPhase;
// Began starts a note even if it was the last one played, while Moved skips a note equal to
// lastNoteId, so a finger resting within one fret does not repeat it. In ready mode a strip sounds
// the open note on Began but specialId on Moved. In the chord modes it sounds the open note plus
// the chord's fret, such as 35 + 3 = 38 on string 5.
const TouchCase kTouchCases[] = {
    {"BeganFret", "ready", P::Began, fret(1, 0), nullptr, {{1, 16}}, {}},
    {"BeganHighestFret", "rhythm", P::Began, fret(6, 23), nullptr, {{6, 63}}, {}},
    {"BeganFretRetuned",
     "ready",
     P::Began,
     fret(1, 0),
     [](StartScript& s) { s.startString[1] = 2; },
     {{1, 14}},
     {}},
    {"BeganFretRestartsLastNote",
     "ready",
     P::Began,
     fret(1, 0),
     [](StartScript& s) { s.lastNoteId = 16; },
     {{1, 16}},
     {}},
    {"MovedFretOntoNewNote", "ready", P::Moved, fret(1, 1), nullptr, {{1, 17}}, {}},
    {"MovedFretWithinLastNote",
     "ready",
     P::Moved,
     fret(1, 1),
     [](StartScript& s) { s.lastNoteId = 17; },
     {},
     {}},
    {"MovedFretReplacesHeldNote",
     "editChord",
     P::Moved,
     fret(2, 3),
     [](StartScript& s) { s.StartPlayNote(21, 2, "standard"); },
     {{2, 24}},
     {{2, 21}}},
    {"EndedFret", "ready", P::Ended, fret(3, 2), nullptr, {}, {{3, 28}}},
    {"StationaryFret", "ready", P::Stationary, fret(3, 2), nullptr, {}, {}},
    {"CanceledFret", "ready", P::Canceled, fret(3, 2), nullptr, {}, {}},
    {"BeganStripReadySoundsOpenNote",
     "ready",
     P::Began,
     strip(1),
     [](StartScript& s) { s.specialId[1] = 20; },
     {{1, 16}},
     {}},
    {"MovedStripReadySoundsSpecialId",
     "ready",
     P::Moved,
     strip(1),
     [](StartScript& s) { s.specialId[1] = 20; },
     {{1, 20}},
     {}},
    {"MovedStripReadySkipsLastNote",
     "ready",
     P::Moved,
     strip(1),
     [](StartScript& s) { s.lastNoteId = 16; },
     {},
     {}},
    {"BeganStripChordNote", "rhythm", P::Began, strip(5), withChordFret(5, 3), {{5, 38}}, {}},
    {"BeganStripMuted", "rhythm", P::Began, strip(5), withChordFret(5, -1), {}, {}},
    {"MovedStripChordNote", "chooseChord", P::Moved, strip(6), withChordFret(6, 2), {{6, 42}}, {}},
    {"MovedStripMuted", "editChord", P::Moved, strip(6), withChordFret(6, -1), {}, {}},
    {"MovedStripSkipsWhenLastIsOldSpecial",
     "rhythm",
     P::Moved,
     strip(2),
     [](StartScript& s) {
       // Fret 5 would give note 26, yet nothing starts: the last note is compared with the
       // specialId from before this touch, not with the new chord note.
       s.currentChordStrings[1] = 5;
       s.lastNoteId = s.specialId[2];
     },
     {},
     {}},
    {"EndedStripLetsItRing",
     "ready",
     P::Ended,
     strip(1),
     [](StartScript& s) { s.StartPlayNote(16, 1, "special"); },
     {},
     {}},
    {"EndedChordButton",
     "rhythm",
     P::Ended,
     chordButton(1),
     [](StartScript& s) { s.StartPlayNote(16, 1, "standard"); },
     {},
     {}},
};

// The row's name becomes part of the test's name, so gtest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TouchRows, ::testing::ValuesIn(kTouchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchPlay, StripInChordModesRecordsTheChordNote) {
  s.mainMode = "rhythm";
  s.currentChordStrings = {-1, 3, 2, 0, 1, 0};
  // A copy of the values before the strum, so string 1, muted by -1, is expected to keep its old
  // entry. String 2 at fret 3 becomes 21 + 3 = 24.
  std::vector<int> expected = s.specialId;
  for (int string = 1; string <= 6; ++string) touch(rig.stripCollider(string), TouchPhase::Began);
  expected[2] = 24;
  expected[3] = 28;
  expected[4] = 31;
  expected[5] = 36;
  expected[6] = 40;
  EXPECT_EQ(s.specialId, expected);
  EXPECT_EQ(rig.voice(1, 16).playCount, 0);
}

// With two hands on, a fret touch only stores its note, 26 + 5 = 31, in specialId. The strip then
// sounds that note, where a Began in plain ready mode would sound the open 26.
TEST_F(TouchPlay, TwoHandsFretChoosesAndStripSounds) {
  s.twoHands = "yes";
  touch(rig.fretCollider(3, 5), TouchPhase::Began);
  EXPECT_EQ(s.specialId[3], 31);
  EXPECT_EQ(rig.voice(3, 31).playCount, 0);
  touch(rig.stripCollider(3), TouchPhase::Began);
  EXPECT_EQ(rig.voice(3, 31).playCount, 1);
  EXPECT_EQ(rig.voice(3, 26).playCount, 0);
}

TEST_F(TouchPlay, ChordButtonCopiesItsRow) {
  for (const char* mode : {"ready", "rhythm"}) {
    s.mainMode = mode;
    // Choosing a chord must leave the strum notes alone; they change only once a strip is touched.
    std::vector<int> strum = s.specialId;
    // Both ends of the range: button 1 takes row 0 and button 25 takes row 24.
    for (int number : {1, 25}) {
      touch(rig.chordButton(number), TouchPhase::Began);
      EXPECT_EQ(s.selectedChordId, number - 1);
      const ChordRow& row = s.chordNoteIds[number - 1];
      EXPECT_EQ(s.currentChordStrings, std::vector<int>(row.begin(), row.end()));
      EXPECT_EQ(s.tagString, "Player");
    }
    EXPECT_EQ(s.specialId, strum);
  }
  // 7 is a marker that button 3 would turn into 2 if a moving finger were able to choose a chord.
  s.selectedChordId = 7;
  touch(rig.chordButton(3), TouchPhase::Moved);
  EXPECT_EQ(s.selectedChordId, 7);
}

// Buttons 26 and 0 fall just outside 1 to 25. The others have a name or tag that isn't a clean
// number, or a tag past 12, the last strip.
TEST_F(TouchPlay, NamesThatDoNotParseOrChordsOutOfRangeDoNothing) {
  const std::pair<const char*, const char*> targets[] = {
      {"26", "Player"}, {"0", "Player"}, {"x", "Player"}, {"4a", "1"},
      {"", "1"},        {" 4", "7"},     {"4", "13"},     {"4", "01"},
  };
  s.mainMode = "rhythm";
  s.selectedChordId = 7;
  std::vector<int> chord = s.currentChordStrings;
  std::vector<int> counts = playCounts();
  for (const auto& [name, tag] : targets) {
    FakeSceneObject& target = extraTarget(name, tag);
    // Each phase is tried, since a bad name could slip through on the start, the move or the
    // release.
    for (TouchPhase phase : {P::Began, P::Moved, P::Ended}) touch(target, phase);
  }
  EXPECT_EQ(s.selectedChordId, 7);
  EXPECT_EQ(s.currentChordStrings, chord);
  EXPECT_TRUE(startedSince(counts).empty());
  EXPECT_TRUE(releasing().empty());
}

TEST_F(TouchPlay, HitWithoutColliderIsIgnored) {
  FakeSceneObject& target = extraTarget("4", "1", false);
  // A marker value: it survives only if the hit is dropped before its tag is read.
  s.tagString = "before";
  touch(target, TouchPhase::Began);
  // The same target is then tried with the mouse, with the touches cleared so that only the press
  // counts.
  rig.input.phone = false;
  rig.input.touches.clear();
  rig.mouseDownOn(target);
  EXPECT_EQ(s.tagString, "before");
  EXPECT_EQ(rig.voice(1, 16).playCount, 0);
}

TEST_F(TouchPlay, ScrollerFollowsTheFingerInsideTheBand) {
  const Vec2 left{300, 950}, right{500, 950}, outside{100, 950};
  // One object at three points, so the finger can move along the scroller while still hitting it.
  for (Vec2 at : {left, right, outside}) rig.picker.place(at, s.miniGuitar);
  const std::pair<TouchPhase, Vec2> steps[] = {
      {P::Began, left}, {P::Moved, right}, {P::Ended, left}, {P::Began, outside}};
  // miniScreenPos takes the x of every touch, but lastMiniScreenPos takes it only inside the band.
  // The release at 300 still applies, and the start at 100 leaves 300 in place.
  const float applied[] = {300, 500, 300, 300};
  for (int i = 0; i < 4; ++i) {
    touch(steps[i].second, steps[i].first);
    EXPECT_EQ(s.miniScreenPos, steps[i].second.x) << i;
    EXPECT_EQ(s.lastMiniScreenPos, applied[i]) << i;
  }
  EXPECT_LT(rig.camera.position().x, 0.0f);  // 300 px lies left of the centre
}

// The object named smallerGuitar raises guitarScale by 0.1 and biggerGuitar lowers it by as much,
// so each round ends at the scale it began with.
TEST_F(TouchPlay, ZoomButtonsStepTheScaleOnlyWhenTouched) {
  const std::pair<TouchPhase, float> steps[] = {{P::Began, 0.1f}, {P::Moved, 0}, {P::Ended, 0}};
  for (const auto& [phase, change] : steps) {
    float scale = s.guitarScale;
    touch(*s.smallerGuitar, phase);
    EXPECT_FLOAT_EQ(s.guitarScale, scale + change);
    touch(*s.biggerGuitar, phase);
    EXPECT_FLOAT_EQ(s.guitarScale, scale);
  }
}

TEST_F(TouchPlay, EveryTouchOfTheFrameIsHandledInOrder) {
  // The list is set directly because the touch helper sends a single finger per frame.
  rig.input.touches = {{P::Began, rig.pointOf(rig.fretCollider(1, 0))},
                       {P::Began, rig.pointOf(rig.fretCollider(1, 2))},
                       {P::Began, rig.pointOf(rig.fretCollider(4, 0))}};
  rig.frame();
  EXPECT_EQ(s.fingerKeys[1], 18);  // the second finger on string 1 replaced the first
  // The first finger's note, 16, went into release when the second finger took the string with 18.
  EXPECT_EQ(s.stopIds[16][1], 1.0f);
  EXPECT_EQ(s.fingerKeys[4], 31);
}

TEST_F(TouchPlay, MousePressPlaysAndReleaseStopsTheFretUnderThePointer) {
  rig.input.phone = false;
  rig.mouseDownOn(rig.fretCollider(2, 0));
  EXPECT_EQ(rig.voice(2, 21).playCount, 1);
  rig.mouseUpOn(rig.fretCollider(2, 0));
  EXPECT_EQ(releasing(), (std::vector<Cell>{{2, 21}}));
  rig.mouseUpOn(rig.fretCollider(2, 4));  // a release with no press of its own
  EXPECT_EQ(releasing(), (std::vector<Cell>{{2, 21}, {2, 25}}));
  // Releasing over the strip or the scroller must add nothing to the notes already releasing.
  rig.mouseUpOn(rig.stripCollider(2));
  const Vec2 onScroller{300, 950};
  rig.picker.place(onScroller, s.miniGuitar);
  // The pointer is set by hand because miniGuitar now has two points, and pointOf would return
  // whichever comes first.
  rig.input.mouse = onScroller;
  rig.input.mouseUp = true;
  rig.frame();
  EXPECT_EQ(releasing(), (std::vector<Cell>{{2, 21}, {2, 25}}));
  // 400 is the middle of the 800 px screen, where the scroller starts.
  EXPECT_EQ(s.lastMiniScreenPos, 400.0f);  // a release does not scroll
  rig.input.mouseDown = true;
  rig.frame();
  EXPECT_EQ(s.lastMiniScreenPos, 300.0f);

  rig.mouseDownOn(rig.stripCollider(2));
  // The second play of note 21: the first came from the fret press, this one from the strip's open
  // note.
  EXPECT_EQ(rig.voice(2, 21).playCount, 2);
  rig.mouseDownOn(*s.smallerGuitar);
  EXPECT_FLOAT_EQ(s.guitarScale, 1.1f);
  rig.mouseDownOn(rig.chordButton(4));
  EXPECT_EQ(s.selectedChordId, 3);

  // Thirty frames are more than the 21 between two touch sweeps, so a sweep would have cleared the
  // held string.
  for (int frame = 0; frame < 30; ++frame) rig.frame();  // no sweep for the mouse
  EXPECT_EQ(s.stringKeys[2], 2);
}

// The phone flag swaps the two sets of input: without it Escape does nothing, with it the mouse
// and Tab do nothing and Escape quits.
TEST_F(TouchPlay, EscapeQuitsOnThePhoneOnlyWhereMouseAndPlayingKeysAreIgnored) {
  rig.input.phone = false;
  rig.input.keysDown = {Key::Escape};
  rig.frame();
  EXPECT_EQ(rig.app.quitCount, 0);

  rig.input.phone = true;
  rig.input.keysDown = {Key::Tab};
  rig.mouseDownOn(rig.fretCollider(1, 0));
  EXPECT_EQ(rig.voice(1, 16).playCount + rig.voice(1, 28).playCount, 0);
  rig.input.keysDown = {Key::Escape};
  rig.frame();
  EXPECT_EQ(rig.app.quitCount, 1);
  // Quitting also turns off running in the background.
  EXPECT_FALSE(rig.app.runInBackground);
}

}  // namespace
}  // namespace plectrum
