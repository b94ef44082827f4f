#pragma once
// How often interstitial adverts may come; handed to the publisher layer once after loading.
// Values are seconds or game counts; -1 means "not set".
#include <cstdint>

#include "game/config/RemoteConfigClass.h"

namespace game {

struct AdFrequencyConfig : RemoteConfigClass {
    static constexpr const char* kRecordName = "AdFrequencyConfig";
    template <class V>
    void Fields(V& v) {
        v("delayInSecondsBeforeFirstInterstitialAd", delayInSecondsBeforeFirstInterstitialAd);
        v("delayInSecondsBetweenInterstitialAds", delayInSecondsBetweenInterstitialAds);
        v("maxGamesBetweenInterstitialAds", maxGamesBetweenInterstitialAds);
        v("delayInSecondsBetweenRewardedVideoAndInterstitial",
          delayInSecondsBetweenRewardedVideoAndInterstitial);
    }
    std::int32_t delayInSecondsBeforeFirstInterstitialAd = 30;
    std::int32_t delayInSecondsBetweenInterstitialAds = 1;
    std::int32_t maxGamesBetweenInterstitialAds = 1;
    std::int32_t delayInSecondsBetweenRewardedVideoAndInterstitial = -1;
};

}  // namespace game
