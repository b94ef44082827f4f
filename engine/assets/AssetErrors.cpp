/*
 * Builds each error line at the moment it is added, with the file name in front, and logs the
 * lines unless logging is quiet.
 */
#include "engine/assets/AssetErrors.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine {

void AssetErrors::Add(const std::string& jsonPath, const std::string& message) {
    if (jsonPath.empty())
        lines_.push_back(file_ + ": " + message);
    else
        lines_.push_back(file_ + ": " + jsonPath + ": " + message);
}

void AssetErrors::Log() const {
    if (Assets::Quiet()) return;
    for (auto& line : lines_)
        Log::Error(line);
}

}  // namespace engine
