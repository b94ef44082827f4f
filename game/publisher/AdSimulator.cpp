/*
 * Runs simulated adverts as timed state: a Show call records the start time and callback and
 * brings up the panels, a close call ends the advert and queues its result, and Tick hands that
 * result over on a later frame. Both kinds test anyShowing, so one blocks the other, and their
 * closing times feed the availability checks. A countdown that reaches zero does not end an advert
 * by itself; that takes CloseRewardedVideo or SkipInterstitial.
 */
#include "game/publisher/AdSimulator.h"

#include "engine/time/Time.h"
#include "game/publisher/AdPanels.h"
#include "game/publisher/OfflinePublisher.h"

namespace game {

AdSimulator::AdSimulator() {
    // After the layer's own tick (-100), before the interface events and the game's updates.
    m_Hook = engine::Runtime::Current().AddHook(
        engine::Phase::PreUpdate, [this] { Tick(); }, -90);
}

AdSimulator::~AdSimulator() {
    // The service may be destroyed when no runtime is current, and then there is nothing to remove
    // the hook from.
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(m_Hook);
}

AdSimulator& AdSimulator::Get() {
    return engine::Runtime::Current().Service<AdSimulator>();
}

double AdSimulator::Now() const {
    return engine::Time::unscaledTimeAsDouble();
}

bool AdSimulator::IsRewardedVideoAvailable() const {
    if (rewardedUnavailable || anyShowing()) return false;
    // A negative closing time means no video has closed yet, so no reload wait applies. After a
    // close at 12.0 with a reload of 1 second, videos are available again from 13.0.
    return m_RewardedClosedAt < 0.0 || Now() - m_RewardedClosedAt >= rewardedReloadSeconds;
}

engine::Subscription AdSimulator::SubscribeRewardedLoaded(std::function<void(bool)> handler) {
    return m_Loaded.Subscribe(std::move(handler));
}

void AdSimulator::Queue(std::function<void(bool)> callback, bool result) {
    // Empty callbacks are dropped here, which lets Tick call each queued one without testing it.
    // The frame number is what holds the result back until a later frame.
    if (callback) m_Pending.push_back({std::move(callback), result, engine::Time::frameCount()});
}

void AdSimulator::ShowRewardedVideo(std::function<void(bool)> onComplete) {
    OfflinePublisher& layer = OfflinePublisher::Get();
    if (!IsRewardedVideoAvailable()) {
        layer.analytics().Write("rewarded_failed");
        Queue(std::move(onComplete), false);
        return;
    }
    m_RewardedShowing = true;
    m_RewardedStart = Now();
    m_RewardedCallback = std::move(onComplete);
    layer.analytics().Write("rewarded_shown");
    AdPanels::Show();
}

float AdSimulator::RemainingSeconds() const {
    double left = 0.0;
    // At most one of the two flags is set, since each Show is refused while anyShowing is true, so
    // the second assignment does not overwrite a running countdown.
    if (m_RewardedShowing) left = rewardedSeconds - (Now() - m_RewardedStart);
    if (m_InterstitialShowing) left = interstitialSeconds - (Now() - m_InterstitialStart);
    return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void AdSimulator::CloseRewardedVideo() {
    if (!m_RewardedShowing) return;
    const bool completed = Now() - m_RewardedStart >= rewardedSeconds;
    m_RewardedShowing = false;
    m_RewardedClosedAt = Now();
    OfflinePublisher& layer = OfflinePublisher::Get();
    if (completed) {
        ++layer.state().rewardedWatched;
        layer.state().Save();
    }
    layer.analytics().Write("rewarded_closed", {{"completed", completed}});
    // A moved-from std::function is left in an unspecified state, so the member is reset
    // explicitly afterwards.
    Queue(std::move(m_RewardedCallback), completed);
    m_RewardedCallback = nullptr;
}

bool AdSimulator::IsInterstitialAvailable() const {
    if (anyShowing()) return false;
    OfflinePublisher& layer = OfflinePublisher::Get();
    if (!layer.interstitialConditionsSet) return true;
    const InterstitialConditions& c = layer.interstitialConditions;
    const double now = Now();
    if (c.delayInSecondsBeforeFirstInterstitialAd >= 0 && now < c.delayInSecondsBeforeFirstInterstitialAd)
        return false;
    // This wait and the next one are skipped until an advert of the kind concerned has closed,
    // because the closing times start at -1.
    if (c.delayInSecondsBetweenInterstitialAds >= 0 && m_InterstitialClosedAt >= 0.0 &&
        now - m_InterstitialClosedAt < c.delayInSecondsBetweenInterstitialAds)
        return false;
    if (c.delayInSecondsBetweenRewardedVideoAndInterstitial >= 0 && m_RewardedClosedAt >= 0.0 &&
        now - m_RewardedClosedAt < c.delayInSecondsBetweenRewardedVideoAndInterstitial)
        return false;
    const int games = layer.state().gameCount - m_GamesAtLastInterstitial;
    // The limit acts as a minimum number of finished games: with a limit of 3, a count of 7 now
    // and 5 at the last interstitial gives 2, which refuses.
    if (c.maxGamesBetweenInterstitialAds >= 0 && games < c.maxGamesBetweenInterstitialAds) return false;
    return true;
}

void AdSimulator::ShowInterstitial(std::function<void(bool)> onComplete) {
    OfflinePublisher& layer = OfflinePublisher::Get();
    if (!IsInterstitialAvailable()) {
        layer.analytics().Write("interstitial_failed");
        Queue(std::move(onComplete), false);
        return;
    }
    m_InterstitialShowing = true;
    m_InterstitialStart = Now();
    m_InterstitialCallback = std::move(onComplete);
    layer.analytics().Write("interstitial_shown");
    AdPanels::Show();
}

void AdSimulator::SkipInterstitial() {
    if (!m_InterstitialShowing || RemainingSeconds() > 0.0f) return;
    m_InterstitialShowing = false;
    m_InterstitialClosedAt = Now();
    OfflinePublisher& layer = OfflinePublisher::Get();
    // The game count is taken at closing, so games are counted from the moment the interstitial
    // goes away.
    m_GamesAtLastInterstitial = layer.state().gameCount;
    layer.analytics().Write("interstitial_closed");
    Queue(std::move(m_InterstitialCallback), true);
    m_InterstitialCallback = nullptr;
}

void AdSimulator::Tick() {
    // Results queued in an earlier frame; callbacks may show the next advert or queue more.
    const std::uint64_t frame = engine::Time::frameCount();
    // Due results are moved out before any callback runs, because a callback that queues another
    // result would grow m_Pending and invalidate the iterators.
    std::vector<Pending> due;
    for (auto it = m_Pending.begin(); it != m_Pending.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = m_Pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due)
        p.callback(p.result);

    // Checked after the callbacks, so an advert started by one of them already counts as showing.
    // An interstitial also makes this false, and handlers hear about changes, not about the
    // initial state.
    const bool available = IsRewardedVideoAvailable();
    if (available != m_LastAvailable) {
        m_LastAvailable = available;
        m_Loaded.Invoke(available);
    }
}

}  // namespace game
