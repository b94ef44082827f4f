/*
 * Runs the layer's startup, consent and connection state, and passes changes on to handlers and
 * the analytics log. Configure loads the saved state, cohorts and texts and sets the moment of
 * readiness; from then on the PreUpdate hook calls Tick, which logs readiness once and hands it to
 * each waiting subscriber. Consent answers and connection changes do not wait for Tick: they take
 * effect inside the call that makes them.
 */
#include "game/publisher/OfflinePublisher.h"

#include "engine/assets/Assets.h"
#include "engine/time/Time.h"
#include "game/publisher/Localization.h"

namespace game {

namespace {
[[maybe_unused]] const bool g_required =
    engine::Assets::RequireFile("publisher/cohorts.json", "the remote values of every cohort") &&
    engine::Assets::RequireFile("i18n/en.json", "the game's texts, and the fall-back of every language");

// Maps the saved number to a consent state; a value other than 1 or 2 counts as not asked.
// AnswerConsent writes the same numbers, so the two must change together.
AnalyticsLog::Consent ConsentOf(int saved) {
    return saved == 1   ? AnalyticsLog::Consent::Accepted
           : saved == 2 ? AnalyticsLog::Consent::Declined
                        : AnalyticsLog::Consent::NotAsked;
}
}  // namespace

struct OfflinePublisher::InitSubscribers : engine::detail::EventLink {
    struct Entry {
        unsigned long long id;
        std::function<void(const InitResult&)> handler;
        bool delivered = false;
    };
    std::vector<Entry> entries;
    unsigned long long nextId = 0;
    void Remove(unsigned long long id) override {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->id == id) {
                entries.erase(it);
                return;
            }
    }
};

OfflinePublisher::OfflinePublisher() : init_(std::make_shared<InitSubscribers>()) {
    hook_ = engine::Runtime::Current().AddHook(
        engine::Phase::PreUpdate, [this] { Tick(); }, -100);
    Configure(PublisherSettings::Defaults());
}

OfflinePublisher::~OfflinePublisher() {
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(hook_);
}

OfflinePublisher& OfflinePublisher::Get() {
    return engine::Runtime::Current().Service<OfflinePublisher>();
}

// The order matters: the session is counted before the log opens with its number, and the cohort
// and language are settled before session_start records them. Subscribers that were already called
// stay marked as delivered, so configuring again does not call them a second time.
void OfflinePublisher::Configure(const PublisherSettings& settings) {
    settings_ = settings;
    const std::string& save = settings.saveDirectory;
    state_.Load(save.empty() ? "" : save + "/publisher.json");
    PublisherState::Count(state_.sessions);
    state_.Save();
    cohorts_.Load(settings.CohortStorePath(), settings.cohort);
    std::vector<std::string> languages;
    if (!settings.language.empty())
        languages.push_back(settings.language);
    else
        languages = Localization::LanguagesFromEnvironment();
    Localization::instance->Load(settings.assetsDirectory + "/i18n", languages);
    analytics_.Open(save.empty() ? "" : save + "/analytics.jsonl", state_.sessions);
    analytics_.SetConsent(ConsentOf(state_.consent));
    analytics_.Write("session_start", {{"cohort", cohorts_.cohortName()},
                                       {"language", Localization::instance->CurrentLanguage()},
                                       {"consent", state_.consent}});
    readyAt_ = engine::Time::unscaledTimeAsDouble() + settings.initDelaySeconds;
    announced_ = false;
    bannerShown = crossPromoShown = consentDialogOpen = false;
}

bool OfflinePublisher::ready() const {
    return engine::Time::unscaledTimeAsDouble() >= readyAt_;
}

engine::Subscription OfflinePublisher::SubscribeInitFinished(std::function<void(const InitResult&)> handler) {
    // Ids start at 1 and are not reused, so an id that Tick has noted cannot come to mean a later
    // subscriber.
    unsigned long long id = ++init_->nextId;
    init_->entries.push_back({id, std::move(handler)});
    return engine::Subscription(init_, id);
}

void OfflinePublisher::Tick() {
    if (!ready()) return;
    if (!announced_) {
        announced_ = true;
        analytics_.Write("init_finished", {{"cohort", cohorts_.cohortName()}});
    }
    // Handlers may subscribe or unsubscribe while they run: walk a snapshot of ids and look each
    // one up again; those added meanwhile wait for the next tick.
    std::vector<unsigned long long> due;
    for (auto& e : init_->entries)
        if (!e.delivered) due.push_back(e.id);
    for (unsigned long long id : due) {
        for (auto& e : init_->entries) {
            if (e.id != id || e.delivered) continue;
            // Marked before the call, so the entry already counts as served whatever the handler
            // does.
            e.delivered = true;
            // The handler may unsubscribe itself, which erases its entry, or subscribe another,
            // which can move the whole vector. Running a copy keeps the function alive through
            // both.
            auto handler = e.handler;
            handler(InitResult{});
            // Leaving the loop here is required: the handler may have changed the vector, which
            // would make the iteration invalid.
            break;
        }
    }
}

void OfflinePublisher::AnswerConsent(bool accepted) {
    state_.consent = accepted ? 1 : 2;
    state_.Save();
    consentDialogOpen = false;
    // Accepting writes what waited, then this answer; declining drops both.
    analytics_.SetConsent(ConsentOf(state_.consent));
    analytics_.Write("consent", {{"accepted", accepted}});
}

void OfflinePublisher::RegisterDisconnection(std::function<void()> onDisconnected,
                                             std::function<void()> onReconnected) {
    onDisconnected_ = std::move(onDisconnected);
    onReconnected_ = std::move(onReconnected);
    // Registering while offline must still pause the game.
    if (connectionLost_ && onDisconnected_) onDisconnected_();
}

void OfflinePublisher::UnregisterDisconnection() {
    onDisconnected_ = nullptr;
    onReconnected_ = nullptr;
}

// Setting the state it already has does nothing, so handlers and log entries follow real changes
// only. The new state is stored before the handler runs, and a handler that asks for it sees the
// new value.
void OfflinePublisher::SetConnectionLost(bool lost) {
    if (lost == connectionLost_) return;
    connectionLost_ = lost;
    analytics_.Write(lost ? "connection_lost" : "connection_back");
    // A copy, so the handler can replace or remove the registration while it is running.
    auto handler = lost ? onDisconnected_ : onReconnected_;
    if (handler) handler();
}

}  // namespace game
