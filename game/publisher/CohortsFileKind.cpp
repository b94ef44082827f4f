// The cohort store is a file of its own kind, read by the publisher layer; the content check
// reads every cohort into the six records the way the game does, so a misspelt switch or a
// value of the wrong type is caught before a player gets it.
#include "engine/assets/Assets.h"
#include "game/config/AdFrequencyConfig.h"
#include "game/config/GameplayConfig.h"
#include "game/config/LevelDesignConfig.h"
#include "game/config/ScoreConfig.h"
#include "game/config/ShopConfig.h"
#include "game/config/VisualConfig.h"
#include "game/publisher/JsonRecordReader.h"

namespace game {

namespace {
template <class T>
bool CheckRecord(const std::string& key, const engine::Json& value, const std::string& where,
                 engine::AssetErrors& errors) {
    if (key != T::kRecordName) return false;
    if (!value.is_object()) {
        errors.Add(where, "must be an object of fields");
        return true;
    }
    T record;
    JsonRecordReader reader(value, "", T::kRecordName,
                            [&](const std::string& field, const std::string& problem) {
                                errors.Add(where + "/" + field, problem);
                            });
    record.Fields(reader);
    reader.ReportUnknownMembers();
    return true;
}

void CheckCohorts(const engine::AssetSource& source, engine::AssetErrors& errors) {
    const engine::Json& store = *source.json;
    auto cohorts = store.find("cohorts");
    if (cohorts == store.end() || !cohorts->is_object()) {
        errors.Add("/cohorts", "must be an object of cohorts");
        return;
    }
    for (const char* needed : {"full", "defaults"})
        if (!cohorts->contains(needed))
            errors.Add("/cohorts", std::string("has no \"") + needed + "\" cohort");
    for (auto cohort = cohorts->begin(); cohort != cohorts->end(); ++cohort) {
        const std::string where = "/cohorts/" + cohort.key();
        if (!cohort->is_object()) {
            errors.Add(where, "must be an object of records");
            continue;
        }
        for (auto record = cohort->begin(); record != cohort->end(); ++record) {
            const std::string at = where + "/" + record.key();
            const engine::Json& v = record.value();
            if (!CheckRecord<GameplayConfig>(record.key(), v, at, errors) &&
                !CheckRecord<LevelDesignConfig>(record.key(), v, at, errors) &&
                !CheckRecord<VisualConfig>(record.key(), v, at, errors) &&
                !CheckRecord<AdFrequencyConfig>(record.key(), v, at, errors) &&
                !CheckRecord<ScoreConfig>(record.key(), v, at, errors) &&
                !CheckRecord<ShopConfig>(record.key(), v, at, errors))
                errors.Add(at, "is not a configuration record");
        }
    }
}

[[maybe_unused]] const bool g_registered = engine::Assets::RegisterFileKind("cohorts", CheckCohorts);
}  // namespace

}  // namespace game
