#include "game/publisher/CohortStore.h"

#include <fstream>
#include <sstream>

namespace game {

void CohortStore::Load(const std::string& path, const std::string& cohortName) {
    path_ = path;
    chosen_.clear();
    cohort_ = nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Cohort store ", path, " cannot be read; every remote value keeps its default");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json store = nlohmann::json::parse(text.str(), nullptr, false);
    if (store.is_discarded() || !store.is_object()) {
        engine::Log::Error("Cohort store ", path, " is not valid JSON; every remote value keeps its default");
        return;
    }
    auto cohorts = store.find("cohorts");
    if (cohorts == store.end() || !cohorts->is_object()) {
        engine::Log::Error("Cohort store ", path,
                           " has no \"cohorts\" object; every remote value keeps its default");
        return;
    }
    auto cohort = cohorts->find(cohortName);
    if (cohort == cohorts->end() || !cohort->is_object()) {
        engine::Log::Error("Cohort store ", path, " has no cohort \"", cohortName,
                           "\"; every remote value keeps its default");
        return;
    }
    chosen_ = cohortName;
    cohort_ = *cohort;
}

}  // namespace game
