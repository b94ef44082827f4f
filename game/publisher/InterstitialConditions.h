#pragma once
// When an interstitial advert may be shown, as the game hands it over once its remote values are
// loaded. Seconds and game counts; -1 means "not set".
#include <cstdint>

namespace game {

struct InterstitialConditions {
    std::int32_t delayInSecondsBeforeFirstInterstitialAd = -1;
    std::int32_t delayInSecondsBetweenInterstitialAds = -1;
    std::int32_t maxGamesBetweenInterstitialAds = -1;
    std::int32_t delayInSecondsBetweenRewardedVideoAndInterstitial = -1;
    std::int32_t delayInSecondsBeforeSessionFirstInterstitial = -1;
    double delayInSecondsBetweenAppOpenAdAndInterstitial = -1.0;
    std::int32_t cumulativeDelayInSecondsBeforeFirstInterstitialAd = -1;
};

}  // namespace game
