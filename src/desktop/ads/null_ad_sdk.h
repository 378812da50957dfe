// An ad SDK with no ads: initialising completes at once and no interstitial ever loads. It
// stands in until the program's own house ads are wired in.
#pragma once

#include "platform/ad_sdk.h"

namespace plectrum::desktop {

class NullInterstitial : public Interstitial {
 public:
  void load(const AdRequest&) override {}
  bool isLoaded() const override { return false; }
  void show() override {}
};

class NullAdSdk : public AdSdk {
 public:
  void initialize(std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
  std::unique_ptr<Interstitial> createInterstitial(const std::string&) override {
    return std::make_unique<NullInterstitial>();
  }
};

}  // namespace plectrum::desktop
