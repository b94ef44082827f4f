/*
 * Prepares saves, publisher settings and launch overrides, then loads the first scene. BootGame
 * starts from the default settings, lets the options replace single values and hands the result to
 * the publisher layer before answering consent. StartGame creates the publisher overlay ahead of
 * the scene load.
 */
#include "game/flow/GameBoot.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsAutoSave.h"
#include "game/flow/MyConstants.h"
#include "game/publisher/CohortStore.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/PublisherOverlay.h"

namespace game {

namespace {
// The initialiser runs for its side effect of registering the file; the value itself is not read.
[[maybe_unused]] const bool g_required =
    engine::Assets::RequireFile(std::string(kStartupScene) + ".json", "the game's first scene");
}  // namespace

std::string CheckCohortName(const std::string& name) {
    const std::string path = PublisherSettings::Defaults().CohortStorePath();
    std::optional<std::vector<std::string>> names = CohortStore::ReadNames(path);
    if (!names) return "";
    for (const std::string& known : *names)
        if (known == name) return "";
    std::string list;
    for (const std::string& known : *names)
        list += (list.empty() ? "" : ", ") + known;
    return "unknown cohort \"" + name + "\" (the cohorts are: " + list + ")";
}

void BootGame(const BootOptions& options) {
    PublisherSettings settings = PublisherSettings::Defaults();
    if (!options.saveDirectory.empty()) engine::Prefs::SetSaveDirectory(options.saveDirectory);
    // Read back from the saves, so the publisher layer gets the directory in force even when the
    // option is empty.
    settings.saveDirectory = engine::Prefs::SaveDirectory();
    if (!options.cohort.empty()) settings.cohort = options.cohort;
    if (options.publisherDelay >= 0.0) settings.initDelaySeconds = options.publisherDelay;
    OfflinePublisher& layer = OfflinePublisher::Get();
    layer.Configure(settings);
    if (options.consent != BootOptions::Consent::Ask) {
        const int wanted = options.consent == BootOptions::Consent::Yes ? 1 : 2;
        // Consent is 1 for yes and 2 for no; an answer that already matches is not given again.
        if (layer.state().consent != wanted) layer.AnswerConsent(wanted == 1);
    }
    // Comes after the save directory is set, so the level is written to the chosen saves.
    if (options.level >= 0) engine::Prefs::SetInt(MyConstants::SavedKeyNames::levelNumber, options.level);
    engine::PrefsAutoSave::Install();
}

bool StartGame() {
    PublisherOverlay::Create();
    return engine::SceneManager::LoadScene(kStartupScene);
}

}  // namespace game
