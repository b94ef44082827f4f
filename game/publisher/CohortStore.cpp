/*
 * Loads one named cohort from a JSON store, or lists the names of all its cohorts. Both paths
 * share the Cohorts helper, which checks the file and returns a description of the problem instead
 * of logging it. Load logs that text, while ReadNames discards it and returns nullopt.
 */
#include "game/publisher/CohortStore.h"

#include <filesystem>

#include "engine/assets/Assets.h"

namespace game {

namespace {
// The store's "cohorts" object, or nullptr with the problem in `problem`.
const engine::Json* Cohorts(const std::string& path, engine::Json& store, std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        problem = "Cohort store " + path + " cannot be read";
        return nullptr;
    }
    engine::AssetErrors errors("Cohort store " + path);
    if (!engine::Assets::ReadJson(path, store, errors)) {
        problem =
            errors.lines().empty() ? "Cohort store " + path + " cannot be read" : errors.lines().front();
        return nullptr;
    }
    // find is called on an object only; other JSON types take end() and are refused below.
    auto cohorts = store.is_object() ? store.find("cohorts") : store.end();
    if (!store.is_object() || cohorts == store.end() || !cohorts->is_object()) {
        problem = "Cohort store " + path + " has no \"cohorts\" object";
        return nullptr;
    }
    // The pointer refers into the caller's store, which must outlive its use.
    return &*cohorts;
}
}  // namespace

void CohortStore::Load(const std::string& path, const std::string& cohortName) {
    path_ = path;
    // Cleared before reading, so a failed load leaves no values from the previous cohort and Read
    // returns defaults.
    chosen_.clear();
    cohort_ = nullptr;
    engine::Json store;
    std::string problem;
    const engine::Json* cohorts = Cohorts(path, store, problem);
    if (!cohorts) {
        engine::Log::Error(problem, "; every remote value keeps its default");
        return;
    }
    auto cohort = cohorts->find(cohortName);
    if (cohort == cohorts->end() || !cohort->is_object()) {
        engine::Log::Error("Cohort store ", path, " has no cohort \"", cohortName,
                           "\"; every remote value keeps its default");
        return;
    }
    chosen_ = cohortName;
    // cohort_ holds its own value because the local store is destroyed on return.
    cohort_ = std::move(*cohort);
}

std::optional<std::vector<std::string>> CohortStore::ReadNames(const std::string& path) {
    engine::Json store;
    std::string problem;
    const engine::Json* cohorts = Cohorts(path, store, problem);
    if (!cohorts) return std::nullopt;
    std::vector<std::string> names;
    for (auto it = cohorts->begin(); it != cohorts->end(); ++it)
        names.push_back(it.key());
    // An empty \"cohorts\" object gives an empty list, which is distinct from nullopt.
    return names;
}

}  // namespace game
