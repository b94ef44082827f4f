/*
 * Walks the asset root, loads or checks the .json files it finds, and prints the errors collected
 * for each one. It then looks for the required files in both roots. The returned total covers both
 * passes. The two scopes opened at the start last for the whole run, so nested loads stay out of
 * the log and named assets are followed.
 */
#include "engine/assets/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace fs = std::filesystem;

int CheckAllAssets(std::ostream& out) {
    // Prototype components are constructed while checking; some constructors expect a runtime.
    std::optional<Runtime> runtime;
    if (!Runtime::HasCurrent()) runtime.emplace();
    Assets::QuietScope quiet;
    Assets::FollowNamesScope followNames;
    const fs::path root = Assets::Root();
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    if (ec && files.empty() && !fs::is_directory(root)) {
        out << "assets/: the asset folder " << root.string() << " does not exist\n";
        return 1;
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    int count = 0;
    for (const std::string& rel : files) {
        // Cuts the five characters of ".json": "Scenes/Startup.json" becomes "Scenes/Startup".
        std::string resourcePath = rel.substr(0, rel.size() - 5);
        AssetErrors errors(Assets::DisplayName(rel));
        Json j;
        // Every file starts from an empty cache, so each one reports its own errors.
        Assets::ClearCache();
        if (Assets::ReadJson(Assets::FileFor(resourcePath), j, errors)) {
            std::string kind = j.is_object() && j.contains("kind") && j["kind"].is_string()
                                   ? j["kind"].get<std::string>()
                                   : "";
            // Unknown kinds take this branch as well, because the loader is what adds the error
            // for a missing or unknown kind.
            if (kind == "template" || kind == "scene" || kind == "data" || !Assets::KnownKind(kind)) {
                Assets::LoadCollecting(resourcePath, errors);
            } else {
                AssetSource source{resourcePath, Assets::FileFor(resourcePath), errors.file(), &j};
                Assets::CheckFileKind(kind, source, errors);
            }
        }
        for (auto& line : errors.lines())
            out << line << "\n";
        count += static_cast<int>(errors.count());
    }
    // The walk above covers the asset root only, so a required file made by the build is looked
    // for here.
    for (const Assets::RequiredFile& required : Assets::RequiredFiles()) {
        std::error_code missing;
        const bool authored = fs::is_regular_file(root / required.path, missing);
        const bool made = !Assets::GeneratedRoot().empty() &&
                          fs::is_regular_file(fs::path(Assets::GeneratedRoot()) / required.path, missing);
        if (authored || made) continue;
        out << Assets::DisplayName(required.path) << ": file not found (" << required.neededFor << ")\n";
        ++count;
    }
    // Releases the cached prototypes while the local runtime still exists.
    Assets::ClearCache();
    return count;
}

}  // namespace engine
