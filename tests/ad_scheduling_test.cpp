// Ad pacing: the change counter, the 180-second cool-down and load requests, on the manual clock
// and the fake ad SDK.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_rig.h"

namespace plectrum {
namespace {

using fake::TestRig;

class AdScheduling : public ::testing::Test {
 protected:
  void SetUp() override { rig.startUp(); }

  StartScript& script() { return *rig.script; }
  fake::FakeInterstitial& ad() { return *rig.ads.last; }

  // Counter values after each of `count` screen changes.
  std::vector<int> changes(int count) {
    std::vector<int> counters;
    for (int i = 0; i < count; ++i) {
      script().ShowAdMob();
      counters.push_back(script().adMobId);
    }
    return counters;
  }

  // The first change after start-up shows the start-up ad and starts the cool-down.
  void showFirstAd() {
    script().ShowAdMob();
    ASSERT_EQ(ad().showCount, 1);
  }

  TestRig rig;
};

TEST_F(AdScheduling, StartUpCreatesOneInterstitialForTheAdUnitAndLoadsIt) {
  EXPECT_EQ(rig.ads.initializeCount, 1);
  EXPECT_EQ(rig.ads.createdFor, std::vector<std::string>{"test-ad-unit"});
  EXPECT_EQ(ad().loadCount, 1);
  EXPECT_EQ(script().adMobId, 99);
  EXPECT_TRUE(script().adPossibility);
}

TEST_F(AdScheduling, FirstChangeShowsTheAdAndNothingFollowsDuringTheCoolDown) {
  showFirstAd();
  EXPECT_EQ(script().adMobId, 0);
  EXPECT_FALSE(script().adPossibility);
  EXPECT_EQ(rig.scheduler.running(), 1u);

  // Well past the due count, still cooling down: no ad, no load, no second timer.
  ad().loaded = true;
  changes(40);
  EXPECT_EQ(script().adMobId, 40);
  EXPECT_EQ(ad().showCount, 1);
  EXPECT_EQ(ad().loadCount, 1);
  EXPECT_EQ(rig.scheduler.running(), 1u);

  rig.scheduler.advance(179.5f);
  EXPECT_FALSE(script().adPossibility);
  rig.scheduler.advance(0.5f);
  EXPECT_TRUE(script().adPossibility);
  EXPECT_EQ(rig.scheduler.running(), 0u);
}

TEST_F(AdScheduling, TenChangesDuringTheCoolDownThenStepsOfFourUntilDue) {
  showFirstAd();
  EXPECT_EQ(changes(10).back(), 10);
  rig.scheduler.advance(180.0f);
  EXPECT_EQ(changes(5), (std::vector<int>{14, 18, 22, 26, 30}));
  EXPECT_EQ(ad().showCount, 1);

  // Due, but nothing reloaded the shown ad: this change requests a load and counts one.
  int loadsBefore = ad().loadCount;
  script().ShowAdMob();
  EXPECT_EQ(script().adMobId, 31);
  EXPECT_EQ(ad().loadCount, loadsBefore + 1);
  EXPECT_EQ(ad().showCount, 1);

  // The fake loads at once, so the next change shows it.
  script().ShowAdMob();
  EXPECT_EQ(ad().showCount, 2);
  EXPECT_EQ(script().adMobId, 0);
  EXPECT_EQ(rig.scheduler.running(), 1u);
}

TEST_F(AdScheduling, WithNoChangesDuringTheCoolDownTheNinthChangeIsDue) {
  showFirstAd();
  rig.scheduler.advance(180.0f);
  ad().loaded = true;
  EXPECT_EQ(changes(8), (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32}));
  EXPECT_EQ(ad().showCount, 1);
  script().ShowAdMob();
  EXPECT_EQ(ad().showCount, 2);
}

TEST(AdSchedulingNotLoaded, DueCallsRequestLoadsUntilTheAdIsReady) {
  TestRig rig;
  rig.ads.loadsAtOnce = false;
  rig.startUp();
  StartScript& script = *rig.script;
  fake::FakeInterstitial& ad = *rig.ads.last;

  script.ShowAdMob();
  EXPECT_EQ(script.adMobId, 100);
  EXPECT_EQ(ad.loadCount, 2);
  script.ShowAdMob();
  EXPECT_EQ(script.adMobId, 101);
  EXPECT_EQ(ad.loadCount, 3);
  EXPECT_EQ(ad.showCount, 0);
  EXPECT_TRUE(script.adPossibility);
  EXPECT_EQ(rig.scheduler.running(), 0u);

  ad.loaded = true;
  script.ShowAdMob();
  EXPECT_EQ(ad.showCount, 1);
  EXPECT_EQ(ad.loadCount, 3);
  EXPECT_EQ(script.adMobId, 0);
}

TEST_F(AdScheduling, FactoryResetCountsAsOneChangeAndTheExitRuleAsNone) {
  script().exitRule();
  EXPECT_EQ(script().adMobId, 99);
  EXPECT_EQ(ad().showCount, 0);
  script().DefaultData();
  EXPECT_EQ(ad().showCount, 1);
  EXPECT_EQ(script().adMobId, 0);
}

TEST(AdSchedulingBeforeStartUp, ScreenChangeWithoutAnInterstitialDoesNotCrash) {
  TestRig rig;
  rig.script->goTo("options");
  EXPECT_EQ(rig.script->mainMode, "options");
  EXPECT_EQ(rig.script->adMobId, 100);
}

}  // namespace
}  // namespace plectrum
