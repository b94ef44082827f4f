#pragma once
// The adverts of the offline publisher layer: rewarded videos and interstitials shown as
// full-screen panels on a canvas of their own above everything (RewardedVideoPanel,
// InterstitialPanel), timed on real time so they run while the game's time scale is 0.
//
// Rewarded video: available unless one is showing, during `rewardedReloadSeconds` after each
// one, or while `rewardedUnavailable` is set. Showing one puts up a countdown of
// `rewardedSeconds` with a close button from the start; closing before the end reports "not
// completed", closing after it "completed" (counted in the publisher's state). The loaded
// handlers hear false when availability goes and true when it comes back.
//
// Interstitial: available when none is showing and every display condition the game set holds
// (-1 = not set): real seconds since the session began, since the last interstitial closed and
// since the last rewarded video closed, and games finished since the last interstitial. Its
// panel can be skipped once its countdown of `interstitialSeconds` has run out.
//
// Every result is delivered exactly once per Show, on a later frame than the call or the close
// (never inside either), from the layer's tick before the frame's updates; a Show while nothing
// can be shown reports false on the next frame without a panel.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class AdSimulator : public engine::RuntimeService {
public:
    AdSimulator();
    ~AdSimulator() override;

    // The current runtime's simulator.
    static AdSimulator& Get();

    // Settings (real seconds).
    float rewardedSeconds = 5.0f;
    float rewardedReloadSeconds = 1.0f;
    bool rewardedUnavailable = false;
    float interstitialSeconds = 3.0f;

    bool IsRewardedVideoAvailable() const;
    [[nodiscard]] engine::Subscription SubscribeRewardedLoaded(std::function<void(bool)> handler);
    void ShowRewardedVideo(std::function<void(bool)> onComplete);

    bool IsInterstitialAvailable() const;
    void ShowInterstitial(std::function<void(bool)> onComplete);

    // What is up now, for the panels and the game's input.
    bool rewardedShowing() const { return m_RewardedShowing; }
    bool interstitialShowing() const { return m_InterstitialShowing; }
    bool anyShowing() const { return m_RewardedShowing || m_InterstitialShowing; }
    // Real seconds left of the running advert's countdown (0 when none runs).
    float RemainingSeconds() const;
    // The player closes the panel (the panels' buttons call these). An interstitial can only be
    // skipped once its countdown has run out.
    void CloseRewardedVideo();
    void SkipInterstitial();

private:
    void Tick();
    void Queue(std::function<void(bool)> callback, bool result);
    double Now() const;

    struct Pending {
        std::function<void(bool)> callback;
        bool result;
        std::uint64_t frame;
    };
    std::vector<Pending> m_Pending;
    engine::Event<bool> m_Loaded;
    bool m_LastAvailable = true;

    bool m_RewardedShowing = false;
    double m_RewardedStart = 0.0;
    double m_RewardedClosedAt = -1.0;
    std::function<void(bool)> m_RewardedCallback;

    bool m_InterstitialShowing = false;
    double m_InterstitialStart = 0.0;
    double m_InterstitialClosedAt = -1.0;
    int m_GamesAtLastInterstitial = 0;
    std::function<void(bool)> m_InterstitialCallback;

    int m_Hook = 0;
};

}  // namespace game
