#pragma once
// How the offline publisher layer is set up for a run: where its shipped data and its writable
// files live, which cohort of remote values the player belongs to, and how long the layer takes
// to report that it is ready (to rehearse a slow service).
#include <string>

namespace game {

struct PublisherSettings {
    // Shipped data: publisher/cohorts.json and i18n/<language>.json below it. The defaults take
    // the game's one asset root (engine::Assets::Root()), so the game and the content check
    // always read the same files.
    std::string assetsDirectory;
    // Writable files (publisher.json state, analytics.jsonl). Empty: nothing is written and the
    // counters live for the run only.
    std::string saveDirectory;
    // Cohort of remote values; "full" is what players get, "defaults" the built-in values.
    std::string cohort = "full";
    // Real seconds from Configure until the layer reports ready.
    double initDelaySeconds = 0.0;
    // Language code ("fr"); empty takes it from the environment.
    std::string language;

    // The cohort store below assetsDirectory.
    std::string CohortStorePath() const { return assetsDirectory + "/publisher/cohorts.json"; }

    // Shipped data under the asset root, remote values of the "full" cohort, nothing written.
    static PublisherSettings Defaults();
};

}  // namespace game
