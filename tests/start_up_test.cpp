// Start-up on a fresh store and on stored settings, the note model, and the factory reset.
#include <gtest/gtest.h>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::TestRig;

TEST(StartUp, FreshStoreEndsInDemoWithDefaults) {
  TestRig rig;
  rig.startUp();
  const StartScript& s = *rig.script;
  EXPECT_EQ(s.mainMode, "demo");
  EXPECT_EQ(s.mainMessage, "Ready");
  EXPECT_EQ(s.firstNoteId, 12);
  EXPECT_EQ(s.startString, (std::vector<int>{0, 4, 9, 14, 19, 23, 28}));
  EXPECT_EQ(s.specialId, (std::vector<int>{0, 16, 21, 26, 31, 35, 40}));
  EXPECT_EQ(s.maxFirstNoteId, 49);
  EXPECT_FLOAT_EQ(s.volumeReleaseStep, 0.02f);
  EXPECT_EQ(s.allNote.size(), 73u);
  EXPECT_EQ(s.allNote[16], "E1");
  EXPECT_EQ(s.allNote[72], "C6");
}

}  // namespace
}  // namespace plectrum
