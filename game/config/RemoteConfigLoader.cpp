/*
 * Fills the static configuration records from whichever comes first, the publisher layer's init
 * event or a real-time delay. Awake arms both triggers, and each of them disarms the other before
 * calling InitializeABTest. That method fills the records, passes the advert timings on and raises
 * the loader's own event last. g_loaded is shared by the whole process and makes a further call
 * return at once.
 */
#include "game/config/RemoteConfigLoader.h"

#include "game/publisher/Zephrin.h"

namespace game {

namespace {
// Lives outside the component, so it survives the loader's destruction; only ResetRecords clears
// it.
bool g_loaded = false;
// The desktop build has no authoring editor, so the development override never applies there.
constexpr bool kInsideAuthoringEditor = false;
}  // namespace

RemoteConfigLoader* RemoteConfigLoader::Instance = nullptr;
// The game:: prefix is needed because, within the class, the plain name means the static member
// and not the type.
game::GameplayConfig RemoteConfigLoader::GameplayConfig;
game::LevelDesignConfig RemoteConfigLoader::LevelDesignConfig;
game::VisualConfig RemoteConfigLoader::VisualConfig;
game::AdFrequencyConfig RemoteConfigLoader::AdFrequencyConfig;
game::ScoreConfig RemoteConfigLoader::ScoreConfig;
game::ShopConfig RemoteConfigLoader::ShopConfig;

bool RemoteConfigLoader::IsLoaded() {
    return g_loaded;
}

void RemoteConfigLoader::ResetRecords() {
    // An empty initializer brings back each record's member defaults, not zeros: DisplayFrequency,
    // for example, returns to 2.
    GameplayConfig = {};
    LevelDesignConfig = {};
    VisualConfig = {};
    AdFrequencyConfig = {};
    ScoreConfig = {};
    ShopConfig = {};
    g_loaded = false;
}

Subscription RemoteConfigLoader::SubscribeOnInitFinishedEvent(std::function<void()> action) {
    return OnInitFinishedEvent.Subscribe(std::move(action));
}

void RemoteConfigLoader::UnsubscribeOnInitFinishedEvent(Subscription& subscription) {
    subscription.Unsubscribe();
}

void RemoteConfigLoader::Awake() {
    // A second loader leaves before it subscribes or starts the delay, so it cannot trigger a
    // load.
    if (Instance && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    zephrinInit_ =
        Zephrin::SubscribeOnInitFinishedEvent([this](const InitResult&) { OnZephrinInitFinished(); });
    StartRoutine(EmergencyDelay(5.0f));
    DontDestroyOnLoad(gameObject());
}

void RemoteConfigLoader::OnDestroy() {
    zephrinInit_.Unsubscribe();
    // The check keeps a duplicate's destruction from clearing the pointer to the loader that
    // stays.
    if (Instance == this) Instance = nullptr;
}

void RemoteConfigLoader::OnZephrinInitFinished() {
    // Cancels the pending emergency delay, which would otherwise wake up later for nothing.
    StopAllRoutines();
    InitializeABTest();
}

Routine RemoteConfigLoader::EmergencyDelay(float _Delay) {
    co_await WaitForSecondsRealtime(_Delay);
    // Dropped before the load, so a late report from the publisher layer no longer reaches this
    // loader.
    Zephrin::UnSubscribeOnInitFinishedEvent(zephrinInit_);
    InitializeABTest();
}

void RemoteConfigLoader::InitializeABTest() {
    if (g_loaded) return;
    // Set before the work rather than after it, so a call made from within an event handler also
    // returns early.
    g_loaded = true;
    // With kInsideAuthoringEditor false, the else branch runs whatever the override fields hold.
    if (kInsideAuthoringEditor && overLoadRemoteSettings && m_RemoteConfigReferences) {
        const RemoteConfigReferences& r = *m_RemoteConfigReferences;
        GameplayConfig = r.GameplayConfig;
        LevelDesignConfig = r.LevelDesignConfig;
        VisualConfig = r.VisualConfig;
        AdFrequencyConfig = r.AdFrequencyConfig;
        ScoreConfig = r.ScoreConfig;
        ShopConfig = r.ShopConfig;
    } else {
        GameplayConfig = Zephrin::GetItemOrDefault<game::GameplayConfig>();
        LevelDesignConfig = Zephrin::GetItemOrDefault<game::LevelDesignConfig>();
        VisualConfig = Zephrin::GetItemOrDefault<game::VisualConfig>();
        AdFrequencyConfig = Zephrin::GetItemOrDefault<game::AdFrequencyConfig>();
        ScoreConfig = Zephrin::GetItemOrDefault<game::ScoreConfig>();
        ShopConfig = Zephrin::GetItemOrDefault<game::ShopConfig>();
    }
    // Must follow the filling above, since it reads the new record. With the built-in defaults the
    // first four values passed are 30, 1, 1 and -1.
    const game::AdFrequencyConfig& ads = AdFrequencyConfig;
    Zephrin::SetInterstitialAdsDisplayConditions(
        ads.delayInSecondsBeforeFirstInterstitialAd, ads.delayInSecondsBetweenInterstitialAds,
        ads.maxGamesBetweenInterstitialAds, ads.delayInSecondsBetweenRewardedVideoAndInterstitial, -1, -1.0,
        -1);
    OnUnloading();
    // Raised last, so subscribers find the records filled and IsLoaded() true.
    if (!OnInitFinishedEvent.empty()) OnInitFinishedEvent.Invoke();
}

void RemoteConfigLoader::OnUnloading() {
    Zephrin::UnSubscribeOnInitFinishedEvent(zephrinInit_);
}

}  // namespace game
