/*
 * Serves its calls from one static map, built on first use so that even a static initialiser may
 * call it. Reading a missing key returns the default without inserting it, so HasKey stays false.
 */
#include "game/flow/SavedValues.h"

#include <map>

namespace game {

namespace {
std::map<std::string, int>& Store() {
    static std::map<std::string, int> store;
    return store;
}
}  // namespace

int SavedValues::GetInt(const std::string& key, int defaultValue) {
    auto it = Store().find(key);
    return it == Store().end() ? defaultValue : it->second;
}

void SavedValues::SetInt(const std::string& key, int value) {
    Store()[key] = value;
}

bool SavedValues::HasKey(const std::string& key) {
    return Store().count(key) > 0;
}

void SavedValues::DeleteKey(const std::string& key) {
    Store().erase(key);
}

void SavedValues::DeleteAll() {
    Store().clear();
}

}  // namespace game
