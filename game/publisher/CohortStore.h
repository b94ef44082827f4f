#pragma once
// The local store of remote values: a JSON file of named cohorts, each giving some fields of
// some records. Records read from it start at their built-in defaults, so a cohort only lists
// what it changes. A missing or malformed store (read under the asset loader's limits: a file
// nested too deep is refused the same way), or an unknown cohort, is logged once and leaves
// every record at its defaults.
//
//   { "kind": "cohorts",
//     "cohorts": { "full": { "GameplayConfig": { "Fever": true } }, "defaults": {} } }
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "game/publisher/JsonRecordReader.h"

namespace game {

class CohortStore {
public:
    // Replaces what was loaded before.
    void Load(const std::string& path, const std::string& cohortName);
    // The names of the store's cohorts in file order; nullopt when the store cannot be read
    // (nothing is logged: the layer reports that when it loads the store).
    static std::optional<std::vector<std::string>> ReadNames(const std::string& path);

    // The cohort in force; empty when the defaults are served.
    const std::string& cohortName() const { return chosen_; }
    const std::string& path() const { return path_; }

    // A record of type T (which names itself with T::kRecordName and lists its fields with
    // Fields(v)): the built-in defaults, overwritten by the cohort's values.
    template <class T>
    T Read() const {
        T record;
        if (!cohort_.is_object()) return record;
        auto it = cohort_.find(T::kRecordName);
        if (it == cohort_.end()) return record;
        if (!it->is_object()) {
            engine::Log::Error(path_, ": cohort ", chosen_, ": ", T::kRecordName,
                               " must be an object; the defaults are used");
            return record;
        }
        JsonRecordReader reader(*it, path_, T::kRecordName);
        record.Fields(reader);
        reader.ReportUnknownMembers();
        return record;
    }

private:
    std::string path_;
    std::string chosen_;
    engine::Json cohort_;
};

}  // namespace game
