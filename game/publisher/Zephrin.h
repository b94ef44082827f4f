#pragma once
// The game's calls into the publisher services layer: start-up notification, remote values,
// advert requests, analytics and the counters the game reads back. Every call runs on the main
// thread and returns at once; callbacks come from the layer's own tick, never from inside the
// call that registered them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "game/publisher/OfflinePublisher.h"

namespace game {

class Zephrin final {
public:
    Zephrin() = delete;

    using Value = std::variant<bool, std::int64_t, double, std::string>;
    using Properties = std::map<std::string, Value>;

    // --- start-up and remote values
    // The handler is called once when the layer is ready (on a later frame, never inside this
    // call). Keep the subscription; dropping or unsubscribing it cancels a pending call.
    [[nodiscard]] static engine::Subscription SubscribeOnInitFinishedEvent(
        std::function<void(const InitResult&)> handler);
    static void UnSubscribeOnInitFinishedEvent(engine::Subscription& subscription);
    // The record of type T from the player's cohort; the built-in defaults when the layer is not
    // ready yet or the cohort has nothing for T. Always a record.
    template <class T>
    static T GetItemOrDefault() {
        OfflinePublisher& layer = OfflinePublisher::Get();
        if (!layer.ready()) return T{};
        return layer.cohorts().Read<T>();
    }
    // Recorded for the interstitial adverts and logged; -1 (-1.0) means "not set".
    static void SetInterstitialAdsDisplayConditions(
        std::int32_t delayInSecondsBeforeFirstInterstitialAd,
        std::int32_t delayInSecondsBetweenInterstitialAds, std::int32_t maxGamesBetweenInterstitialAds,
        std::int32_t delayInSecondsBetweenRewardedVideoAndInterstitial,
        std::int32_t delayInSecondsBeforeSessionFirstInterstitial,
        double delayInSecondsBetweenAppOpenAdAndInterstitial,
        std::int32_t cumulativeDelayInSecondsBeforeFirstInterstitialAd);

    // --- overlays (drawn by the layer above the game; idempotent)
    static void ShowBanner();
    static void ShowCrossPromo();
    static void HideCrossPromo();
    // Opens the consent dialog while the player has not answered it yet; otherwise nothing.
    static void ShowGDPRBanner();

    // --- adverts (simulated offline, see AdSimulator.h); `ignored` is passed as the call sites do
    // True when a rewarded video can be shown now.
    static bool IsRewardedVideoAvailable(bool ignored);
    // The handler hears true when a video becomes loadable, false when none can be shown.
    [[nodiscard]] static engine::Subscription SubscribeOnRewardedVideoLoaded(
        std::function<void(bool)> handler);
    static void UnSubscribeOnRewardedVideoLoaded(engine::Subscription& subscription);
    // onComplete(true) once when the player watched the video to the end, onComplete(false)
    // otherwise (closed early, or nothing to show); always on a later frame.
    static void ShowRewardedVideo(std::function<void(bool)> onComplete);
    static bool IsInterstitialAvailable(bool ignored);
    // onComplete once, on a later frame, when the advert is closed or fails.
    static void ShowInterstitial(std::function<void(bool)> onComplete, bool ignored);

    // --- analytics
    static void OnGameStarted(const std::string& levelNumber);
    // Counts the game (and the successful game when levelComplete) before returning.
    static void OnGameFinished(bool levelComplete, double score, const std::string& levelNumber);
    // `type` and `providers` may be null.
    static void TrackCustomEvent(const std::string& name, const Properties& properties, const char* type,
                                 const std::vector<int>* providers);
    static void OnRewardedVideoButtonShown(const std::string& placement);

    // Games reported finished with the level complete, over every run.
    static int GetSuccessfulGameCount();
};

}  // namespace game
