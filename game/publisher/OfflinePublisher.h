#pragma once
// The publisher services layer as it runs without a network: one per engine runtime, reached
// through the Zephrin facade and the Tamsor namespaces rather than directly. It keeps the
// layer's state (init timing, remote values, overlay requests, counters, the connection watcher)
// and ticks on real time before every frame's updates, so it keeps running while the game's
// time scale is 0.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/CohortStore.h"
#include "game/publisher/InterstitialConditions.h"
#include "game/publisher/PublisherSettings.h"
#include "game/publisher/PublisherState.h"

namespace game {

// What the layer reports when it has finished starting; offline it always succeeds.
struct InitResult {
    bool success = true;
};

class OfflinePublisher : public engine::RuntimeService {
public:
    OfflinePublisher();
    ~OfflinePublisher() override;

    // The current runtime's layer, set up with PublisherSettings::Defaults() when first used.
    static OfflinePublisher& Get();

    // Restarts the layer: reads the cohort store, the text tables and the saved state, opens the
    // analytics log (a new session) and starts the clock of the init delay from now (real time).
    void Configure(const PublisherSettings& settings);
    const PublisherSettings& settings() const { return settings_; }

    // Ready once initDelaySeconds of real time have passed since Configure.
    bool ready() const;

    // Each handler is called once, on the first tick at which the layer is ready and which comes
    // after the subscription, never from inside this call.
    engine::Subscription SubscribeInitFinished(std::function<void(const InitResult&)> handler);

    const CohortStore& cohorts() const { return cohorts_; }
    AnalyticsLog& analytics() { return analytics_; }
    PublisherState& state() { return state_; }

    // Overlay requests; the overlays read them every frame.
    bool bannerShown = false;
    bool crossPromoShown = false;
    bool consentDialogOpen = false;
    // A dialog of the layer is up and takes the player's input: the game's own touch reading
    // sees nothing meanwhile.
    bool modalOpen() const { return consentDialogOpen; }
    // The player's answer to the consent dialog: saved, logged, and the dialog closes.
    void AnswerConsent(bool accepted);

    bool interstitialConditionsSet = false;
    InterstitialConditions interstitialConditions;

    // Connection watcher. One registration; a new one replaces the old.
    void RegisterDisconnection(std::function<void()> onDisconnected, std::function<void()> onReconnected);
    void UnregisterDisconnection();
    bool connectionLost() const { return connectionLost_; }
    // The simulated connection: a change calls the registered handler for it.
    void SetConnectionLost(bool lost);

private:
    void Tick();

    struct InitSubscribers;
    PublisherSettings settings_;
    CohortStore cohorts_;
    AnalyticsLog analytics_;
    PublisherState state_;
    double readyAt_ = 0.0;
    bool announced_ = false;
    std::shared_ptr<InitSubscribers> init_;
    int hook_ = 0;
    std::function<void()> onDisconnected_;
    std::function<void()> onReconnected_;
    bool connectionLost_ = false;
};

}  // namespace game
