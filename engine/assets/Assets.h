#pragma once
// Assets by resource path. "All Levels/Level 3" names the file "All Levels/Level 3.json" under the
// asset root. The root is, first match wins: the folder given to Assets::SetRoot, the
// environment variable KNIFE_ASSETS, or the assets/ folder of the source tree (KNIFE_SOURCE_DIR).
// Messages always name files as "assets/<path inside the root>", wherever the root lies.
//
// Files the build makes (the synthesised sounds) live in the build folder, not in the source
// tree: the generated root, "generated-assets" beside the running executable (the build puts
// every executable in one folder), or the folder given to SetGeneratedRoot or in the environment
// variable KNIFE_GENERATED_ASSETS. A path the asset root does not have is looked for there, so
// authored files always win and a test or tool that points the root at a folder of its own sees
// its own files.
//
// Loading is synchronous and cached: a path loads once; later loads (and every field that names
// it) share the same object. A missing or broken asset returns nullptr, logs its errors once,
// and stays failed until ClearCache.
//
// Asset files: every .json file under the root is one JSON object whose first member is its kind:
//   {"kind": "template", ...}   an object tree (Template.h), instantiated with Instantiate
//   {"kind": "scene", ...}      a list of root objects (SceneManager.h)
//   {"kind": "data", "type": "Level", ...}   a data asset (DataAsset.h)
//   {"kind": "curve", "keys": [...]}, {"kind": "gradient", "colors": [...], ...}
//   any kind a module registers: with a loader (RegisterLoader, e.g. "mesh") or only as a file
//   kind (RegisterFileKind, e.g. "locale" tables or cohort stores read by their own code). Files
//   of a registered kind without a loader are never loaded as assets; CheckAllAssets runs the
//   kind's check function, if any, and otherwise skips them. An unknown kind is an error.
// Non-JSON files (images, fonts, sounds) are found through the extensions their loaders list.
//
// Limits: a file larger than maxFileBytes (8 MiB) or nested deeper than maxDepth (64 JSON levels)
// is refused with an error; templates placing templates may go 16 deep.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/FieldWalk.h"
#include "engine/assets/Json.h"
#include "engine/core/Log.h"

namespace engine {

// What a loader gets to decode one file.
struct AssetSource {
    std::string resourcePath;    // "textures/bark"
    std::string file;            // the file on disk
    std::string displayName;     // "assets/textures/bark.png", for messages
    const Json* json = nullptr;  // the parsed file, for .json kinds (its "kind" already checked)
};

class Assets {
public:
    // Asset root. An empty string returns to the default.
    static void SetRoot(const std::string& directory);
    static std::string Root();
    // Root of the files the build makes. An empty string returns to the default.
    static void SetGeneratedRoot(const std::string& directory);
    static std::string GeneratedRoot();
    // The file for a resource path ("Camera/cam_dig" -> "<root>/Camera/cam_dig.json"); from the
    // generated root when only that has it.
    static std::string FileFor(const std::string& resourcePath, const std::string& extension = ".json");
    // "assets/Camera/cam_dig.json": how messages name a file inside the root.
    static std::string DisplayName(const std::string& pathInsideRoot);

    // The asset at a resource path as a T (a data asset type, Template, or a type with a
    // registered loader); nullptr when missing, broken or of another type.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& resourcePath);

    // A data asset made at run time, with default fields and the given name.
    template <class T>
    static std::shared_ptr<T> Create(const std::string& name) {
        auto asset = std::make_shared<T>();
        asset->SetName(name);
        return asset;
    }

    // The resource path an asset was loaded from ("" for run-time assets).
    static std::string PathOf(const void* asset);
    // Forgets every cached asset and every failure, and drops the references cached assets hold
    // to other assets (so loops between assets are freed too). For tests and tools: call it when
    // nothing holds loaded assets any more.
    static void ClearCache();

    // Loaders for asset kinds other modules own. decode returns nullptr after adding its errors.
    template <class T>
    static bool RegisterLoader(const std::string& kind, std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const AssetSource&, AssetErrors&)> decode) {
        return RegisterLoaderErased(
            typeid(T), kind, std::move(extensions),
            [decode](const AssetSource& s, AssetErrors& e) -> std::shared_ptr<void> { return decode(s, e); });
    }
    // A file kind read by its own code; check (optional) validates a file for CheckAllAssets.
    static bool RegisterFileKind(const std::string& kind,
                                 std::function<void(const AssetSource&, AssetErrors&)> check = nullptr);
    static bool KnownKind(const std::string& kind);
    // Runs the check of a registered kind: its loader's decoder, or its check function (files of
    // a kind with neither are skipped).
    static void CheckFileKind(const std::string& kind, const AssetSource& source, AssetErrors& errors);

    static void SetLimits(size_t maxFileBytes, int maxDepth);
    static size_t maxFileBytes();
    static int maxDepth();

    // While a QuietScope lives, asset errors are not written to the log (CheckAllAssets prints
    // them itself).
    class QuietScope {
    public:
        QuietScope();
        ~QuietScope();
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;
    };
    static bool Quiet();

    // While a FollowNamesScope lives, fields whose rule says they name assets are followed while
    // loading: each name must load (CheckAllAssets opens one; the game never does).
    class FollowNamesScope {
    public:
        FollowNamesScope();
        ~FollowNamesScope();
        FollowNamesScope(const FollowNamesScope&) = delete;
        FollowNamesScope& operator=(const FollowNamesScope&) = delete;
    };
    static bool FollowingNames();

    // A file the program cannot run without (its first scene, its text table), by path inside
    // the root ("Scenes/Startup.json"); CheckAllAssets reports it when it is missing, saying what
    // needs it. Returns true so it can initialise a static.
    static bool RequireFile(const std::string& pathInsideRoot, const std::string& neededFor);
    struct RequiredFile {
        std::string path;
        std::string neededFor;
    };
    static std::vector<RequiredFile> RequiredFiles();

    // Loads a data asset or template through the cache, collecting its own errors in `errors`
    // instead of logging them (CheckAllAssets). An asset already cached reports nothing.
    static std::shared_ptr<Object> LoadCollecting(const std::string& resourcePath, AssetErrors& errors);
    // Reads a file of the root under the limits; false after adding errors.
    static bool ReadJson(const std::string& file, Json& out, AssetErrors& errors);

    // Used by the loader: records where a data asset came from.
    static void SetResourcePath(DataAsset& asset, const std::string& path) { asset.resourcePath_ = path; }

private:
    static bool RegisterLoaderErased(
        const std::type_info& type, const std::string& kind, std::vector<std::string> extensions,
        std::function<std::shared_ptr<void>(const AssetSource&, AssetErrors&)> decode);
};

namespace detail {
// Loads `path` as the asset type of an Asset field. On failure returns nullptr and a problem
// phrased for the field's error ("missing asset \"x\""); *logged tells whether the asset's own
// file errors were already reported (now or by an earlier load).
std::shared_ptr<void> LoadFieldAsset(const FieldType& type, const std::string& path, std::string& problem,
                                     bool* logged = nullptr);
// A data asset or template by path (action-list asset arguments).
std::shared_ptr<Object> LoadObjectAsset(const std::string& path, std::string& problem);
std::string AssetPathOf(const void* asset);
}  // namespace detail

template <class T>
std::shared_ptr<T> Assets::Load(const std::string& resourcePath) {
    std::string problem;
    bool logged = false;
    std::shared_ptr<void> p =
        detail::LoadFieldAsset(FieldTypeOf<std::shared_ptr<T>>(), resourcePath, problem, &logged);
    if (!p) {
        if (!logged && !problem.empty() && !Quiet()) Log::Error(problem);
        return nullptr;
    }
    return std::static_pointer_cast<T>(p);
}

// A copy of a data asset with the same name and field values; the original never changes.
// The copy is not in the cache and has no resource path.
template <class T>
requires std::is_base_of_v<DataAsset, T> std::shared_ptr<T> Instantiate(const std::shared_ptr<T>& original) {
    if (!original) return nullptr;
    std::unique_ptr<DataAsset> made = original->CreateDefault();
    if (!made) {
        Log::Error("Cannot copy data asset \"", original->name(), "\" of abstract type ",
                   original->TypeName());
        return nullptr;
    }
    std::shared_ptr<DataAsset> copy(std::move(made));
    copy->SetName(original->name());
    DataAsset& src = *original;
    CopyFields([&](FieldVisitor& v) { copy->VisitFields(v); }, [&](FieldVisitor& v) { src.VisitFields(v); });
    return std::dynamic_pointer_cast<T>(copy);
}

}  // namespace engine
