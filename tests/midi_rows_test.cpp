// The MIDI rows of our own at the end of the options window: stepping through the ports of each
// direction (round the list, through the platform, which keeps the choice), the channel mode,
// the output's string order, input's choice of string, the base channel, and no rows at all on
// a platform without MIDI.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using Direction = MidiPorts::Direction;
using fake::iconTexture;
using fake::TestRig;

// Stands in for the platform's MIDI ports. Each setter writes a plain public member and each
// getter reads it back, so a test can check what a click stored and the window's next pass shows
// that same value.
class FakeMidiPorts : public MidiPorts {
 public:
  // The lists differ in length, three against two, so stepping wraps at a different place for each
  // direction. Index 0 is "Off" in both.
  std::vector<std::string> choices(Direction direction) override {
    return direction == Direction::kInput
               ? std::vector<std::string>{"Off", "plectrum (own port)", "Keyboard:in"}
               : std::vector<std::string>{"Off", "plectrum (own port)"};
  }
  // The direction itself is the array index. The tests read input at 0 and output at 1, so they
  // depend on that numbering.
  int chosen(Direction direction) override { return chosen_[static_cast<int>(direction)]; }
  void choose(Direction direction, int index) override {
    chosen_[static_cast<int>(direction)] = index;
  }
  bool channelPerString() override { return perString; }
  void setChannelPerString(bool value) override { perString = value; }
  bool highStringFirst() override { return highFirst; }
  void setHighStringFirst(bool value) override { highFirst = value; }
  bool inputChannelPerString() override { return inputPerString; }
  void setInputChannelPerString(bool value) override { inputPerString = value; }
  int baseChannel() override { return base; }
  void setBaseChannel(int channel) override { base = channel; }

  // Both directions start on entry 1, the program's own port, which is what the first captions
  // checked expect.
  int chosen_[2] = {1, 1};
  bool perString = true;
  bool highFirst = true;
  bool inputPerString = false;
  int base = 1;
};

class MidiRows : public ::testing::Test {
 protected:
  // The ports must be in place before the first pass, since the rows are drawn from them. A null
  // pointer stands for a platform without MIDI.
  void start(MidiPorts* midi) {
    rig.startUp();
    rig.script->platform.midi = midi;
    rig.script->mainMode = "options";
    pass();
  }
  // Redraws the window once. A click set up beforehand takes effect during this pass, which is why
  // the tests click first, then pass, then check.
  void pass() {
    rig.gui.beginPass();
    rig.script->GlobalMenuWindow(1);
  }
  std::vector<std::string> captions() const {
    return rig.gui.captions(fake::ControlKind::LayoutButton);
  }
  bool shows(const std::string& caption) {
    pass();
    return rig.gui.find(caption) != nullptr;
  }
  // The step buttons of the rows that step: the window's last note-step icons are the input
  // port's, the output port's and the base channel's, in that order.
  enum class Stepped { kInput, kOutput, kBase };
  // Draws the window, finds the row's icon by counting from the end, clicks it and draws again so
  // that the click is handled.
  void clickStep(Stepped row, int icon) {
    pass();
    int count = 0;
    for (const fake::Control* c : rig.gui.all(fake::ControlKind::LayoutImageButton))
      if (c->image == iconTexture(icon)) ++count;
    // With five matching icons, input is number 2, output 3 and base channel 4, counting from 0.
    // Counting from the end keeps this right however many other rows above use the same icon.
    // Stepped must keep the order in which the rows are drawn.
    rig.gui.clickImage(iconTexture(icon), count - 3 + static_cast<int>(row));
    pass();
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_FALSE(rig.gui.clickMissed());
  }
  void clickStep(Direction direction, int icon) {
    clickStep(direction == Direction::kInput ? Stepped::kInput : Stepped::kOutput, icon);
  }

  TestRig rig;
  FakeMidiPorts midi;
};

TEST_F(MidiRows, ComeLastBeforeTheNavigationAndStepRoundEachList) {
  start(&midi);
  std::vector<std::string> all = captions();
  auto record = std::find(all.begin(), all.end(), "Record What You Play");
  auto in = std::find(all.begin(), all.end(), "MIDI In = plectrum (own port)");
  auto out = std::find(all.begin(), all.end(), "MIDI Out = plectrum (own port)");
  auto channels = std::find(all.begin(), all.end(), "MIDI Out Channels");
  auto order = std::find(all.begin(), all.end(), "MIDI Out Order");
  auto strings = std::find(all.begin(), all.end(), "MIDI In Strings");
  auto base = std::find(all.begin(), all.end(), "MIDI Base Channel = 1");
  // Must stop the test here, because base + 1 is dereferenced below. A missing caption elsewhere
  // gives all.end(), which lies after base and so breaks the chain of comparisons.
  ASSERT_NE(base, all.end());
  EXPECT_TRUE(record < in && in < out && out < channels && channels < order && order < strings &&
              strings < base);
  EXPECT_EQ(*(base + 1), "Back") << "the navigation row follows";

  clickStep(Direction::kInput, kIconNoteUp);
  EXPECT_EQ(midi.chosen_[0], 2);
  EXPECT_TRUE(shows("MIDI In = Keyboard:in"));
  EXPECT_EQ(rig.script->mainMessage, "MIDI In\nOn");
  clickStep(Direction::kInput, kIconNoteUp);  // round to "Off"
  EXPECT_TRUE(shows("MIDI In = Off"));
  EXPECT_EQ(rig.script->mainMessage, "MIDI In\nOff");
  // The output goes from 1 to 0, its "Off" entry, so the next step down has to wrap to 1, the last
  // of two.
  clickStep(Direction::kOutput, kIconNoteDown);
  EXPECT_EQ(midi.chosen_[1], 0);
  clickStep(Direction::kOutput, kIconNoteDown);  // round to the last
  EXPECT_EQ(midi.chosen_[1], 1);
  EXPECT_EQ(midi.chosen_[0], 0) << "the input stays";
}

TEST_F(MidiRows, ChannelModeButtons) {
  start(&midi);
  rig.gui.clickCaption("1");
  pass();
  EXPECT_FALSE(midi.perString);
  EXPECT_EQ(rig.script->mainMessage, "Channel\n1");
  // The per-string caption spans six channels from the base: 1 to 1 + 5.
  rig.gui.clickCaption("1 - 6");
  pass();
  EXPECT_TRUE(midi.perString);
  EXPECT_EQ(rig.script->mainMessage, "Channels\n1 - 6");
}

TEST_F(MidiRows, StringOrderInputStringsAndTheBaseChannel) {
  start(&midi);
  struct Case {
    const char* click;
    const char* message;
    bool highFirst, inputPerString;
  };
  // The cases build on each other. Each click changes one flag and the other keeps its value from
  // the case before, so both columns are checked every time; the last two clicks bring back the
  // starting values.
  const Case cases[] = {
      {"Low E First", "MIDI Out\nLow E First", false, false},
      {"By Channel", "MIDI In\nBy Channel", false, true},
      {"High E First", "MIDI Out\nHigh E First", true, true},
      {"By Pitch", "MIDI In\nBy Pitch", true, false},
  };
  for (const Case& c : cases) {
    rig.gui.clickCaption(c.click);
    pass();
    EXPECT_EQ(rig.script->mainMessage, c.message);
    EXPECT_EQ(midi.highFirst, c.highFirst) << c.click;
    EXPECT_EQ(midi.inputPerString, c.inputPerString) << c.click;
  }

  // 11 is the highest base that leaves room for six strings, as 11 to 16 ends on MIDI's last
  // channel.
  clickStep(Stepped::kBase, kIconNoteDown);  // round from 1 to 11
  EXPECT_EQ(midi.base, 11);
  EXPECT_EQ(rig.script->mainMessage, "Base Channel\n11");
  // Three steps up from 11 give 1, 2 and 3, so the wrap is tested upwards too.
  clickStep(Stepped::kBase, kIconNoteUp);  // and back
  clickStep(Stepped::kBase, kIconNoteUp);
  clickStep(Stepped::kBase, kIconNoteUp);
  EXPECT_EQ(midi.base, 3);
  EXPECT_TRUE(shows("MIDI Base Channel = 3"));
  // The per-string choice names the six channels.
  rig.gui.clickCaption("1");
  pass();
  EXPECT_FALSE(midi.perString);
  // The caption has moved with the base: six channels from 3 end at 8.
  rig.gui.clickCaption("3 - 8");
  pass();
  EXPECT_TRUE(midi.perString);
  EXPECT_EQ(rig.script->mainMessage, "Channels\n3 - 8");
  EXPECT_EQ(midi.chosen_[0], 1) << "the ports stay";
  EXPECT_EQ(midi.chosen_[1], 1);
}

TEST_F(MidiRows, NoneWithoutMidi) {
  start(nullptr);
  // All six row labels looked for in the first test contain "MIDI", so one search covers them.
  for (const std::string& caption : captions()) {
    EXPECT_EQ(caption.find("MIDI"), std::string::npos) << caption;
  }
}

}  // namespace
}  // namespace plectrum
