// The settings note: what it says while writes fail, once they land again, and when changes
// cannot be kept at all.
#include "desktop/gui/settings_badge.h"

#include <gtest/gtest.h>

namespace plectrum::desktop {
namespace {

using State = SaveStatus::State;

TEST(SettingsBadge, SaysWhileSavingFailsAndForAWhileOnceItWorksAgain) {
  SettingsBadge badge;
  EXPECT_EQ(badge.update({}, 0.0), "") << "nothing to say while saving works";
  const SaveStatus locked{State::Retrying, "another program is using the settings file"};
  EXPECT_EQ(badge.update(locked, 1.0),
            "Settings are not being saved (another program is using the settings file); trying "
            "again");
  EXPECT_EQ(badge.update(locked, 9.0), badge.update(locked, 1.0)) << "as long as it fails";
  // The updates above already show this text, so an unchanged status asks for no frame. Both
  // wantsFrame checks for a change come before the update that applies it, because after that
  // update there is no difference left to report.
  EXPECT_FALSE(badge.wantsFrame(locked, 9.5));
  EXPECT_TRUE(badge.wantsFrame({}, 10.0)) << "the window draws a frame to show the change";
  EXPECT_EQ(badge.update({}, 10.0), "Settings are saved again");
  EXPECT_EQ(badge.update({}, 10.0 + SettingsBadge::kSavedAgainSeconds - 0.1),
            "Settings are saved again");
  // The time runs from the update at 10.0 and its end is exclusive: 0.1 seconds earlier the note
  // still shows, at exactly kSavedAgainSeconds it is gone.
  EXPECT_TRUE(badge.wantsFrame({}, 10.0 + SettingsBadge::kSavedAgainSeconds));
  EXPECT_EQ(badge.update({}, 10.0 + SettingsBadge::kSavedAgainSeconds), "");
}

TEST(SettingsBadge, SaysForTheWholeRunThatChangesAreNotKept) {
  SettingsBadge badge;
  const SaveStatus readOnly{State::NotKept, "the settings file cannot be written (read-only)"};
  // Unlike the saved-again note, this text has no time limit, so 100 seconds later it reads the
  // same.
  for (double now : {0.0, 100.0}) {
    EXPECT_EQ(badge.update(readOnly, now),
              "Changes to settings will not be kept: the settings file cannot be written "
              "(read-only)");
  }
}

}  // namespace
}  // namespace plectrum::desktop
