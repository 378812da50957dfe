// The MIDI rows of our own at the end of the options window: stepping through the ports of each
// direction (round the list, through the platform, which keeps the choice), the channel mode,
// and no rows at all on a platform without MIDI.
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

class FakeMidiPorts : public MidiPorts {
 public:
  std::vector<std::string> choices(Direction direction) override {
    return direction == Direction::kInput
               ? std::vector<std::string>{"Off", "plectrum (own port)", "Keyboard:in"}
               : std::vector<std::string>{"Off", "plectrum (own port)"};
  }
  int chosen(Direction direction) override { return chosen_[static_cast<int>(direction)]; }
  void choose(Direction direction, int index) override {
    chosen_[static_cast<int>(direction)] = index;
  }
  bool channelPerString() override { return perString; }
  void setChannelPerString(bool value) override { perString = value; }

  int chosen_[2] = {1, 1};
  bool perString = true;
};

class MidiRows : public ::testing::Test {
 protected:
  void start(MidiPorts* midi) {
    rig.startUp();
    rig.script->platform.midi = midi;
    rig.script->mainMode = "options";
    pass();
  }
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
  // The step buttons of a port row: the row's arrows are the window's last note-step icons,
  // the output row's after the input row's.
  void clickStep(Direction direction, int icon) {
    pass();
    int count = 0;
    for (const fake::Control* c : rig.gui.all(fake::ControlKind::LayoutImageButton))
      if (c->image == iconTexture(icon)) ++count;
    rig.gui.clickImage(iconTexture(icon), count - (direction == Direction::kInput ? 2 : 1));
    pass();
    ASSERT_FALSE(rig.gui.clickMissed());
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
  ASSERT_NE(channels, all.end());
  EXPECT_TRUE(record < in && in < out && out < channels);
  EXPECT_EQ(*(channels + 3), "Back") << "the navigation row follows";

  clickStep(Direction::kInput, kIconNoteUp);
  EXPECT_EQ(midi.chosen_[0], 2);
  EXPECT_TRUE(shows("MIDI In = Keyboard:in"));
  EXPECT_EQ(rig.script->mainMessage, "MIDI In\nOn");
  clickStep(Direction::kInput, kIconNoteUp);  // round to "Off"
  EXPECT_TRUE(shows("MIDI In = Off"));
  EXPECT_EQ(rig.script->mainMessage, "MIDI In\nOff");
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
  rig.gui.clickCaption("1 - 6");
  pass();
  EXPECT_TRUE(midi.perString);
  EXPECT_EQ(rig.script->mainMessage, "Channels\n1 - 6");
}

TEST_F(MidiRows, NoneWithoutMidi) {
  start(nullptr);
  for (const std::string& caption : captions()) {
    EXPECT_EQ(caption.find("MIDI"), std::string::npos) << caption;
  }
}

}  // namespace
}  // namespace plectrum
