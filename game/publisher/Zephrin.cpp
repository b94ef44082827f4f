/*
 * Passes the game's publisher calls on to the single OfflinePublisher, keeping no state of its
 * own. Calls that change something first update the layer's flags, its interstitial conditions or
 * its PublisherState, and then write an analytics record. Game starts and finishes also save the
 * state before that record is written. The success counter raised by OnGameFinished is the one
 * GetSuccessfulGameCount reads back.
 */
#include "game/publisher/Zephrin.h"

#include <charconv>

namespace game {

namespace {
nlohmann::ordered_json ToJson(const Zephrin::Value& value) {
    // The generic lambda receives the alternative the variant holds, so a bool, a number and a
    // text each keep their own JSON type.
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}
}  // namespace

engine::Subscription Zephrin::SubscribeOnInitFinishedEvent(std::function<void(const InitResult&)> handler) {
    return OfflinePublisher::Get().SubscribeInitFinished(std::move(handler));
}

void Zephrin::UnSubscribeOnInitFinishedEvent(engine::Subscription& subscription) {
    subscription.Unsubscribe();
}

// Stores the values as given, -1 included, without checking or replacing them. A new condition has
// to be added to both the stored fields and the record below, which uses the field names as keys.
void Zephrin::SetInterstitialAdsDisplayConditions(
    std::int32_t delayInSecondsBeforeFirstInterstitialAd, std::int32_t delayInSecondsBetweenInterstitialAds,
    std::int32_t maxGamesBetweenInterstitialAds,
    std::int32_t delayInSecondsBetweenRewardedVideoAndInterstitial,
    std::int32_t delayInSecondsBeforeSessionFirstInterstitial,
    double delayInSecondsBetweenAppOpenAdAndInterstitial,
    std::int32_t cumulativeDelayInSecondsBeforeFirstInterstitialAd) {
    OfflinePublisher& layer = OfflinePublisher::Get();
    InterstitialConditions& c = layer.interstitialConditions;
    c.delayInSecondsBeforeFirstInterstitialAd = delayInSecondsBeforeFirstInterstitialAd;
    c.delayInSecondsBetweenInterstitialAds = delayInSecondsBetweenInterstitialAds;
    c.maxGamesBetweenInterstitialAds = maxGamesBetweenInterstitialAds;
    c.delayInSecondsBetweenRewardedVideoAndInterstitial = delayInSecondsBetweenRewardedVideoAndInterstitial;
    c.delayInSecondsBeforeSessionFirstInterstitial = delayInSecondsBeforeSessionFirstInterstitial;
    c.delayInSecondsBetweenAppOpenAdAndInterstitial = delayInSecondsBetweenAppOpenAdAndInterstitial;
    c.cumulativeDelayInSecondsBeforeFirstInterstitialAd = cumulativeDelayInSecondsBeforeFirstInterstitialAd;
    // Raised after the fields are filled, so the flag stands for a complete set of conditions.
    layer.interstitialConditionsSet = true;
    layer.analytics().Write(
        "interstitial_conditions",
        {{"delayInSecondsBeforeFirstInterstitialAd", delayInSecondsBeforeFirstInterstitialAd},
         {"delayInSecondsBetweenInterstitialAds", delayInSecondsBetweenInterstitialAds},
         {"maxGamesBetweenInterstitialAds", maxGamesBetweenInterstitialAds},
         {"delayInSecondsBetweenRewardedVideoAndInterstitial",
          delayInSecondsBetweenRewardedVideoAndInterstitial},
         {"delayInSecondsBeforeSessionFirstInterstitial", delayInSecondsBeforeSessionFirstInterstitial},
         {"delayInSecondsBetweenAppOpenAdAndInterstitial", delayInSecondsBetweenAppOpenAdAndInterstitial},
         {"cumulativeDelayInSecondsBeforeFirstInterstitialAd",
          cumulativeDelayInSecondsBeforeFirstInterstitialAd}});
}

void Zephrin::ShowBanner() {
    OfflinePublisher& layer = OfflinePublisher::Get();
    // The flag limits the record to the first call; repeated calls while the banner is shown write
    // nothing.
    if (layer.bannerShown) return;
    layer.bannerShown = true;
    layer.analytics().Write("banner_shown");
}

void Zephrin::ShowCrossPromo() {
    OfflinePublisher& layer = OfflinePublisher::Get();
    if (layer.crossPromoShown) return;
    layer.crossPromoShown = true;
    layer.analytics().Write("cross_promo_shown");
}

void Zephrin::HideCrossPromo() {
    // Hiding writes no record, but it lets the next ShowCrossPromo write one: show, show, hide,
    // show gives two records.
    OfflinePublisher::Get().crossPromoShown = false;
}

void Zephrin::ShowGDPRBanner() {
    OfflinePublisher& layer = OfflinePublisher::Get();
    // Asks only while the stored consent is 0 and no dialog is open, so calling again before the
    // player answers does not log a second question.
    if (layer.state().consent != 0 || layer.consentDialogOpen) return;
    layer.consentDialogOpen = true;
    layer.analytics().Write("consent_asked");
}

namespace {
// The level arrives as text; only a plain decimal number updates the stored level.
void RememberLevel(PublisherState& state, const std::string& levelNumber) {
    int value = 0;
    auto [end, ec] = std::from_chars(levelNumber.data(), levelNumber.data() + levelNumber.size(), value);
    // The whole text must be consumed: "12" stores 12, while "12a", " 7", "+5", an empty text and
    // a number too large for int leave the previous level in place. A leading minus is accepted.
    if (ec == std::errc() && end == levelNumber.data() + levelNumber.size()) state.currentLevel = value;
}
}  // namespace

void Zephrin::OnGameStarted(const std::string& levelNumber) {
    OfflinePublisher& layer = OfflinePublisher::Get();
    RememberLevel(layer.state(), levelNumber);
    layer.state().Save();
    // Logs the text as it came, even when RememberLevel could not read it as a number.
    layer.analytics().Write("game_started", {{"levelNumber", levelNumber}});
}

void Zephrin::OnGameFinished(bool levelComplete, double score, const std::string& levelNumber) {
    OfflinePublisher& layer = OfflinePublisher::Get();
    PublisherState& state = layer.state();
    // Both counters are raised before the save and the record, so the saved and logged totals
    // include this game. A lost game raises only gameCount.
    PublisherState::Count(state.gameCount);
    if (levelComplete) PublisherState::Count(state.successfulGames);
    RememberLevel(state, levelNumber);
    state.Save();
    layer.analytics().Write("game_finished", {{"levelComplete", levelComplete},
                                              {"score", score},
                                              {"levelNumber", levelNumber},
                                              {"successfulGames", state.successfulGames},
                                              {"gameCount", state.gameCount}});
}

void Zephrin::TrackCustomEvent(const std::string& name, const Properties& properties, const char* type,
                               const std::vector<int>* providers) {
    // Starts as an explicit object so that an event without properties is logged with {} and not
    // null.
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties)
        props[key] = ToJson(value);
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    members["name"] = name;
    // The null check has to come first, because a JSON text cannot be built from a null pointer.
    // For providers, null is logged as null and an empty list as [], so the two stay distinct.
    members["type"] = type ? nlohmann::ordered_json(type) : nlohmann::ordered_json(nullptr);
    members["providers"] = providers ? nlohmann::ordered_json(*providers) : nlohmann::ordered_json(nullptr);
    members["properties"] = std::move(props);
    OfflinePublisher::Get().analytics().Write("custom", members);
}

void Zephrin::OnRewardedVideoButtonShown(const std::string& placement) {
    OfflinePublisher::Get().analytics().Write("rewarded_button_shown", {{"placement", placement}});
}

int Zephrin::GetSuccessfulGameCount() {
    return OfflinePublisher::Get().state().successfulGames;
}

}  // namespace game
