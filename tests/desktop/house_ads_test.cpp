// House ads: cards load in the background from a folder, show once, and never appear when ads
// are off or the folder holds nothing usable.
#include "desktop/ads/house_ads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace plectrum::desktop {
namespace {

namespace fs = std::filesystem;

class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("plectrum-ads-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / name, std::ios::binary) << content;
  }

  // Bounded wait for the background load; the outcome, not the speed, is under test.
  static bool loads(Interstitial& ad, int patience = 200) {
    ad.load({});
    for (int i = 0; i < patience && !ad.isLoaded(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ad.isLoaded();
  }

  fs::path folder_;
};

TEST_F(HouseAdsTest, ACardLoadsShowsAndCloses) {
  write("card.txt", "Strum the chords\nPick a chord and strike the strip.\n");
  HouseAdSdk sdk(folder_, true);
  auto ad = sdk.createInterstitial("unit");
  ASSERT_TRUE(loads(*ad));
  EXPECT_FALSE(sdk.shownCard());
  ad->show();
  ASSERT_TRUE(sdk.shownCard());
  EXPECT_EQ(sdk.shownCard()->title, "Strum the chords");
  EXPECT_EQ(sdk.shownCard()->text, "Pick a chord and strike the strip.");
  EXPECT_FALSE(ad->isLoaded());  // a shown ad must be loaded again
  sdk.closeShownCard();
  EXPECT_FALSE(sdk.shownCard());
  EXPECT_TRUE(loads(*ad));
}

TEST_F(HouseAdsTest, NothingLoadsWhenAdsAreOffOrNoCardIsUsable) {
  write("card.txt", "Title\nText");
  HouseAdSdk off(folder_, false);
  auto offAd = off.createInterstitial("unit");
  EXPECT_FALSE(loads(*offAd, 30));

  fs::remove(folder_ / "card.txt");
  write("binary.txt", std::string("\0\1\2", 3));
  write("empty.txt", "");
  write("notes.md", "Not a card\n");
  HouseAdSdk nothing(folder_, true);
  auto ad = nothing.createInterstitial("unit");
  EXPECT_FALSE(loads(*ad, 30));
  ad->show();
  EXPECT_FALSE(nothing.shownCard());

  HouseAdSdk missing(folder_ / "absent", true);
  EXPECT_FALSE(loads(*missing.createInterstitial("unit"), 30));
}

TEST_F(HouseAdsTest, ALongCardIsCut) {
  write("long.txt", "Title\n" + std::string(100000, 'x'));
  auto card = readAdCard(folder_ / "long.txt");
  ASSERT_TRUE(card);
  EXPECT_LT(card->text.size(), 4000u);
}

}  // namespace
}  // namespace plectrum::desktop
