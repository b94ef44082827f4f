#pragma once
// Fills the six configuration records once per process, at start-up, from the publisher layer's
// remote values, hands the advert frequencies to the layer and then raises its own
// init-finished event, on which the start-up scene loads the game scene.
//
// The layer normally reports ready first; if it has not after 5 s of real time (also while the
// game's time scale is 0), the loader goes on with what the layer serves then, the built-in
// defaults. Whichever comes first wins and the other never runs, so the records are filled and
// the event raised exactly once.
//
// Readers use the static records, e.g. RemoteConfigLoader::GameplayConfig.Fever. Before loading
// they hold the built-in defaults (read IsLoaded() to tell), never anything undefined.
#include <functional>

#include "game/config/AdFrequencyConfig.h"
#include "game/config/GameplayConfig.h"
#include "game/config/LevelDesignConfig.h"
#include "game/config/RemoteConfigReferences.h"
#include "game/config/ScoreConfig.h"
#include "game/config/ShopConfig.h"
#include "game/config/VisualConfig.h"
#include "game/util/GameCommon.h"

namespace game {

class RemoteConfigLoader : public ComponentT<RemoteConfigLoader> {
public:
    template <class V>
    void Fields(V& v) {
        v("overLoadRemoteSettings", overLoadRemoteSettings);
    }
    Event<> OnInitFinishedEvent;
    // Development override: inside the authoring editor, take the records from
    // m_RemoteConfigReferences instead of the publisher layer.
    bool overLoadRemoteSettings = false;
    const RemoteConfigReferences* m_RemoteConfigReferences = nullptr;  // not owned; may be absent

    static RemoteConfigLoader* Instance;
    static game::GameplayConfig GameplayConfig;
    static game::LevelDesignConfig LevelDesignConfig;
    static game::VisualConfig VisualConfig;
    static game::AdFrequencyConfig AdFrequencyConfig;
    static game::ScoreConfig ScoreConfig;
    static game::ShopConfig ShopConfig;
    static bool IsLoaded();
    // Puts every record back to its defaults and forgets the load (tests, between scenarios).
    static void ResetRecords();

    [[nodiscard]] Subscription SubscribeOnInitFinishedEvent(std::function<void()> action);
    void UnsubscribeOnInitFinishedEvent(Subscription& subscription);

    // Subscribes to the publisher layer, starts the 5 s emergency delay and keeps the loader
    // across scene loads. A second loader removes itself.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnZephrinInitFinished();
    Routine EmergencyDelay(float _Delay);
    void InitializeABTest();
    void OnUnloading();

    Subscription zephrinInit_;
};

}  // namespace game
