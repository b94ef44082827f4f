/*
 * Maps data asset type names to factories, filled by static registration and read by Create and
 * Has; the table is a function-local static, so it is built on first use whatever the
 * initialisation order.
 */
#include "engine/assets/DataAsset.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, DataAssetRegistry::Factory>& Table() {
    static std::map<std::string, DataAssetRegistry::Factory> table;
    return table;
}
}  // namespace

bool DataAssetRegistry::Register(const std::string& typeName, Factory factory) {
    // The first factory stays when a name repeats.
    auto [it, inserted] = Table().emplace(typeName, factory);
    if (!inserted && it->second != factory)
        Log::Error("Data asset type \"", typeName, "\" is registered twice");
    return true;
}

std::unique_ptr<DataAsset> DataAssetRegistry::Create(const std::string& typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second();
}

bool DataAssetRegistry::Has(const std::string& typeName) {
    return Table().count(typeName) > 0;
}

}  // namespace engine
