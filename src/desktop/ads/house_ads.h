// House ads: a desktop has no ad network, so the interstitials are cards about the program
// itself, read from a folder of text files (first line the title, the rest the text). A card
// loads in the background; showing it puts it on screen until the overlay closes it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ad_sdk.h"

namespace plectrum::desktop {

struct AdCard {
  std::string title;
  std::string text;
};

// Reads one card; nullopt for a file that is missing, empty or not text.
std::optional<AdCard> readAdCard(const std::filesystem::path& file);

class HouseAdSdk : public AdSdk {
 public:
  // enabled false: loads never complete, so no ad is ever shown.
  HouseAdSdk(std::filesystem::path cardFolder, bool enabled);

  // Says in one line on stderr when ads are on but the folder holds no cards.

  void initialize(std::function<void()> onComplete) override;
  std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;

  // The card on screen, if any, and closing it (main thread).
  const std::optional<AdCard>& shownCard() const { return shown_; }
  void closeShownCard() { shown_.reset(); }

 private:
  friend class HouseInterstitial;
  void show(AdCard card) { shown_ = std::move(card); }

  std::filesystem::path cardFolder_;
  bool enabled_;
  std::optional<AdCard> shown_;
};

}  // namespace plectrum::desktop
