// Pacing of interstitial ads between screen changes: a counter of screen changes, a 180-second
// cool-down after each shown ad, and a load request whenever a due ad is not ready.
#include "core/start_script.h"

namespace plectrum {

namespace {

// Screen changes counted before an ad is due again; the counter grows by 4 per change while
// ads are allowed and by 1 during the cool-down.
constexpr int kDueCount = 30;
constexpr int kAllowedStep = 4;
constexpr float kCoolDownSeconds = 180.0f;

}  // namespace

void StartScript::RequestInterstitial() {
  interstitial = platform.ads->createInterstitial(adUnitId);
  interstitial->load(AdRequest{});
}

void StartScript::ShowAdMob() {
  int counted = adMobId;
  adMobId = counted + 1;
  if (counted < kDueCount) {
    if (adPossibility) adMobId = counted + kAllowedStep;
    return;
  }
  // A controller that has not started up has no interstitial to show or load yet.
  if (!adPossibility || !interstitial) return;
  if (interstitial->isLoaded()) {
    adPossibility = false;
    interstitial->show();
    adMobId = 0;
    AdPossibilityTimer();
    return;
  }
  interstitial->load(AdRequest{});
}

void StartScript::AdPossibilityTimer() {
  platform.scheduler->startTimer(kCoolDownSeconds, [this] { adPossibility = true; });
}

}  // namespace plectrum
