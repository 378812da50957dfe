// The advertising SDK: one interstitial ad that is loaded and shown now and then.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plectrum {

// A default ad request: no targeting, no extra settings.
struct AdRequest {};

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace plectrum
