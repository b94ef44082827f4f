/*
 * Turns resource paths into shared, cached objects. detail::LoadFieldAsset picks one of two
 * routes: types with a castAsset go to LoadJsonCached, which builds a data asset or template from
 * JSON, and the rest go to LoadWithLoader, which finds a file by extension and calls the
 * registered decoder. Both routes keep results and failures in the single State behind S(), next
 * to the roots, limits, registrations and scope counters. Loaders must be registered before the
 * first load of their type. ClearCache empties the cache and cuts the references between assets.
 */
#include "engine/assets/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/FieldJson.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateCompiler.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Loader {
    std::string kind;
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const AssetSource&, AssetErrors&)> decode;
};

// A failed entry stays in the cache, so later loads answer from it without reading the file again.
// `missing` only selects the wording of the problem. An entry with an object that has not failed
// may still be loading.
struct CacheEntry {
    std::shared_ptr<Object> object;  // JSON-born assets
    std::shared_ptr<void> other;     // assets made by a loader
    bool failed = false;
    bool missing = false;
};

struct State {
    std::string root;                                   // set by SetRoot
    std::string generatedRoot;                          // set by SetGeneratedRoot
    std::unordered_map<std::string, CacheEntry> cache;  // key: path, or "type|path" for loader assets
    // Finds the path from an asset's address. It must be cleared together with the cache, since a
    // freed address can be reused by another asset.
    std::unordered_map<const void*, std::string> paths;
    std::unordered_map<std::type_index, Loader> loaders;
    // A null function marks a kind that is known but has no check.
    std::map<std::string, std::function<void(const AssetSource&, AssetErrors&)>> fileKinds;
    size_t maxFileBytes = 8u << 20;
    int maxDepth = 64;
    // Counters rather than flags, so nested scopes work: the state ends when the last scope
    // closes.
    int quiet = 0;
    int followNames = 0;
    std::vector<Assets::RequiredFile> required;
};

// Never destroyed: cached prototypes must not run component destructors after main returns,
// when the runtime and other statics may be gone. ClearCache releases them while things live.
State& S() {
    // Made on first use, so registrations that run as static initialisers in any source file find
    // it ready.
    static State* s = new State;
    return *s;
}

// Accepts relative paths with forward slashes. Parts are compared whole, so "a/../b" is refused
// while "a..b" passes.
bool ValidPath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    for (auto& part : fs::path(p))
        if (part == "..") return false;
    return true;
}

const char* BuiltInKinds[] = {"template", "scene", "data", "curve", "gradient"};

std::string DescribeObjectType(const Object& o) {
    if (auto* d = dynamic_cast<const DataAsset*>(&o)) return d->TypeName();
    if (auto* t = dynamic_cast<const Template*>(&o)) return t->isScene() ? "scene" : "template";
    return "asset";
}

std::shared_ptr<Object> LoadDataAsset(const Json& j, const std::string& path, AssetErrors& errors,
                                      CacheEntry* entry) {
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        if (type == j.end())
            errors.Add("", "missing \"type\" (the data asset type)");
        else
            errors.Add("/type", "expected a data asset type name, got " + DescribeJson(*type));
        return nullptr;
    }
    std::unique_ptr<DataAsset> made = DataAssetRegistry::Create(type->get<std::string>());
    if (!made) {
        errors.Add("/type", "unknown data asset type \"" + type->get<std::string>() + "\"");
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset(std::move(made));
    asset->SetName(fs::path(path).filename().string());
    Assets::SetResourcePath(*asset, path);
    // Cached before its fields are read, so assets that refer back to it get this same object.
    if (entry) entry->object = asset;
    FieldReader reader(errors);
    reader.allowObjectRefs = false;
    DataAsset& a = *asset;
    reader.ReadFields(j, [&](FieldVisitor& v) { a.VisitFields(v); }, "", {"kind", "type"});
    // Required fields hold a value: an asset, a text, a list with something in it.
    for (const CollectedField& f : CollectFields([&](FieldVisitor& v) { a.VisitFields(v); })) {
        if (!f.rule.required) continue;
        const FieldType& t = *f.type;
        // Looks at the value after reading, not at whether the JSON names the field, so a
        // non-empty default passes. Fields of other kinds, such as numbers, never count as empty.
        const bool empty =
            (t.kind == FieldKind::Asset && !t.getAsset(f.data)) ||
            (t.kind == FieldKind::String && static_cast<const std::string*>(f.data)->empty()) ||
            (t.kind == FieldKind::List && t.size(f.data) == 0);
        if (empty) errors.Add(json_path::Append("", f.name), "required: the asset needs this field");
    }
    return errors.empty() ? asset : nullptr;
}

// Loads a JSON-born asset into `entry` (nullptr: uncached).
std::shared_ptr<Object> LoadJsonInto(const std::string& path, AssetErrors& errors, CacheEntry* entry,
                                     bool& missing) {
    std::string file = Assets::FileFor(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        // Lets LoadJsonCached say "missing asset" instead of "has errors".
        missing = true;
        errors.Add("", "file not found");
        return nullptr;
    }
    Json j;
    if (!Assets::ReadJson(file, j, errors)) return nullptr;
    if (!j.is_object()) {
        errors.Add("", "expected a JSON object with a \"kind\", got " + DescribeJson(j));
        return nullptr;
    }
    auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string()) {
        errors.Add(kind == j.end() ? "" : "/kind",
                   kind == j.end() ? "missing \"kind\"" : "expected a kind name, got " + DescribeJson(*kind));
        return nullptr;
    }
    const std::string& k = kind->get_ref<const std::string&>();
    if (k == "data") return LoadDataAsset(j, path, errors, entry);
    if (k == "template" || k == "scene") {
        auto t = std::make_shared<Template>();
        t->SetName(fs::path(path).filename().string());
        // Cached before compiling, so a nested asset that refers back to this template gets this
        // same object instead of starting a second load.
        if (entry) entry->object = t;
        if (!TemplateCompiler::Compile(j, path, *t, errors)) return nullptr;
        return t;
    }
    // A registered kind such as "curve" is valid in its own right but belongs to a loader or to
    // other code, so it gets a different message from a misspelt kind.
    if (Assets::KnownKind(k))
        errors.Add("/kind", "a \"" + k + "\" file is not a data asset or template");
    else
        errors.Add("/kind", "unknown kind \"" + k + "\"");
    return nullptr;
}

// With a `sink`, this asset's own errors are collected there and not logged here; without one they
// go to the log. `logged` is set only when file errors were reported, now or by an earlier load.
// An invalid path leaves it unset and is not cached, so the caller still has to report `problem`.
std::shared_ptr<Object> LoadJsonCached(const std::string& path, std::string& problem,
                                       AssetErrors* sink = nullptr, bool* logged = nullptr) {
    if (!ValidPath(path)) {
        problem = "invalid resource path \"" + path + "\"";
        return nullptr;
    }
    State& s = S();
    auto it = s.cache.find(path);
    if (it != s.cache.end()) {
        if (it->second.failed) {
            problem =
                it->second.missing ? "missing asset \"" + path + "\"" : "asset \"" + path + "\" has errors";
            if (logged) *logged = true;
            return nullptr;
        }
        return it->second.object;  // may still be loading: a reference back to it
    }
    CacheEntry& entry = s.cache[path];
    AssetErrors own(Assets::DisplayName(path + ".json"));
    AssetErrors& errors = sink ? *sink : own;
    size_t before = errors.count();
    bool missing = false;
    std::shared_ptr<Object> object = LoadJsonInto(path, errors, &entry, missing);
    CacheEntry& e = s.cache[path];  // the map may have grown while loading nested assets
    // Having an object is not enough: errors added during the load fail it too.
    if (!object || errors.count() != before) {
        if (!sink) errors.Log();
        if (logged) *logged = true;
        object.reset();
        // Drops the half-built object that was cached early, so later loads see only the failure.
        e.object.reset();
        e.failed = true;
        e.missing = missing;
        problem = missing ? "missing asset \"" + path + "\"" : "asset \"" + path + "\" has errors";
        return nullptr;
    }
    e.object = object;
    s.paths[object.get()] = path;
    return object;
}

std::shared_ptr<void> LoadWithLoader(const std::type_info& type, const char* typeName,
                                     const std::string& path, std::string& problem, bool* logged) {
    State& s = S();
    auto lit = s.loaders.find(std::type_index(type));
    if (lit == s.loaders.end()) {
        problem = std::string("no loader for assets of type ") + typeName;
        return nullptr;
    }
    if (!ValidPath(path)) {
        problem = "invalid resource path \"" + path + "\"";
        return nullptr;
    }
    // The type is part of the key because two types may load the same path through different
    // loaders, and each needs its own entry. It also keeps these entries apart from JSON-born
    // assets, which use the bare path.
    std::string key = std::string(type.name()) + "|" + path;
    auto it = s.cache.find(key);
    if (it != s.cache.end()) {
        if (it->second.failed) {
            problem =
                it->second.missing ? "missing asset \"" + path + "\"" : "asset \"" + path + "\" has errors";
            if (logged) *logged = true;
            return nullptr;
        }
        return it->second.other;
    }
    const Loader& loader = lit->second;
    // The path may carry its extension ("textures/bark.png"); otherwise try the loader's in order.
    std::string file, shown;
    std::error_code ec;
    std::string ext = fs::path(path).extension().string();
    for (auto& e : loader.extensions) {
        // For "textures/bark.png" and a loader listing ".png", the path is used as it stands;
        // under ".jpg" the candidate would be "textures/bark.png.jpg". An ending that is not
        // listed counts as part of the name, so "Level 3.5" with ".json" gives "Level 3.5.json".
        // The first candidate that exists wins.
        std::string candidate = e == ext ? Assets::FileFor(path, "") : Assets::FileFor(path, e);
        if (fs::is_regular_file(candidate, ec)) {
            file = candidate;
            shown = Assets::DisplayName(e == ext ? path : path + e);
            // From here on `ext` is the extension of the file found, which decides below whether
            // it is parsed as JSON.
            ext = e;
            break;
        }
    }
    // Filled in aside and stored once the outcome is known, so unlike a JSON-born asset this one
    // is not in the cache while it is being decoded.
    CacheEntry entry;
    if (file.empty()) {
        AssetErrors errors(
            Assets::DisplayName(path + (loader.extensions.empty() ? "" : loader.extensions[0])));
        errors.Add("", "file not found");
        errors.Log();
        if (logged) *logged = true;
        entry.failed = entry.missing = true;
        s.cache[key] = entry;
        problem = "missing asset \"" + path + "\"";
        return nullptr;
    }
    AssetErrors errors(shown);
    AssetSource source{path, file, shown, nullptr};
    Json j;
    std::shared_ptr<void> asset;
    bool ok = true;
    if (ext == ".json") {
        ok = Assets::ReadJson(file, j, errors);
        if (ok && (!j.is_object() || j.value("kind", "") != loader.kind)) {
            errors.Add("/kind", "expected kind \"" + loader.kind + "\"");
            ok = false;
        }
        // Points at the local `j`, so a decoder may use the JSON during the call but must not keep
        // the pointer.
        source.json = &j;
    }
    if (ok) asset = loader.decode(source, errors);
    if (!asset || !errors.empty()) {
        // A decoder that returns nullptr without giving a reason still leaves one line to report.
        // An asset returned together with errors is rejected as well.
        if (errors.empty()) errors.Add("", "could not be decoded");
        errors.Log();
        if (logged) *logged = true;
        entry.failed = true;
        s.cache[key] = entry;
        problem = "asset \"" + path + "\" has errors";
        return nullptr;
    }
    entry.other = asset;
    s.cache[key] = entry;
    s.paths[asset.get()] = path;
    return asset;
}

// Curves and gradients are plain maths types; their files hold one value with a kind.
template <class T>
std::shared_ptr<T> DecodeValueFile(const AssetSource& source, AssetErrors& errors) {
    // The source is const, so "kind" is removed from a copy. {"kind": "curve", "keys": [...]}
    // becomes {"keys": [...]}, which is then read as the value itself.
    Json value = *source.json;
    value.erase("kind");
    auto out = std::make_shared<T>();
    FieldReader reader(errors);
    reader.allowObjectRefs = false;
    if (!reader.ReadValue(value, out.get(), FieldTypeOf<T>(), "", "")) return nullptr;
    return out;
}

// Exists for its initialiser, which registers both loaders during static initialisation. The &&
// reaches the second call because registration returns true.
[[maybe_unused]] const bool kBuiltInLoaders =
    Assets::RegisterLoader<AnimationCurve>("curve", {".json"}, &DecodeValueFile<AnimationCurve>) &&
    Assets::RegisterLoader<Gradient>("gradient", {".json"}, &DecodeValueFile<Gradient>);
}  // namespace

void Assets::SetRoot(const std::string& directory) {
    S().root = directory;
}

// Worked out anew on each call, so a changed root applies to the next file lookup. Assets already
// cached stay as they are until ClearCache.
std::string Assets::Root() {
    if (!S().root.empty()) return S().root;
    if (const char* env = std::getenv("KNIFE_ASSETS"); env && *env) return env;
    return std::string(KNIFE_SOURCE_DIR) + "/assets";
}

void Assets::SetGeneratedRoot(const std::string& directory) {
    S().generatedRoot = directory;
}

std::string Assets::GeneratedRoot() {
    if (!S().generatedRoot.empty()) return S().generatedRoot;
    if (const char* env = std::getenv("KNIFE_GENERATED_ASSETS"); env && *env) return env;
    std::error_code ec;
    // On Linux this link names the running executable: /build/bin/game gives
    // /build/bin/generated-assets. If it cannot be read the result is empty, which callers take as
    // having no generated root.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / "generated-assets").string();
}

std::string Assets::FileFor(const std::string& resourcePath, const std::string& extension) {
    std::string authored = Root() + "/" + resourcePath + extension;
    std::error_code ec;
    if (fs::is_regular_file(authored, ec)) return authored;
    const std::string generated = GeneratedRoot();
    if (!generated.empty()) {
        std::string made = generated + "/" + resourcePath + extension;
        if (fs::is_regular_file(made, ec)) return made;
    }
    // When neither root has the file, the authored path comes back anyway. A returned path is
    // therefore no proof that the file exists, and callers test for it themselves.
    return authored;
}

std::string Assets::DisplayName(const std::string& pathInsideRoot) {
    return "assets/" + pathInsideRoot;
}

std::string Assets::PathOf(const void* asset) {
    return detail::AssetPathOf(asset);
}

namespace {
// Drops every asset reference inside a value, so assets that refer to each other in a loop are
// freed with the cache.
void ReleaseAssets(void* data, const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Asset:
            t.setAsset(data, nullptr);
            break;
        case FieldKind::List: {
            const FieldType& et = t.element();
            // Only these element kinds are walked, so a list of numbers, for example, is left
            // without visiting its items.
            if (et.kind != FieldKind::Asset && et.kind != FieldKind::List && et.kind != FieldKind::Record)
                break;
            for (size_t i = 0, n = t.size(data); i < n; ++i)
                ReleaseAssets(t.at(data, i), et);
            break;
        }
        case FieldKind::Record:
            for (auto& f : CollectFields([&](FieldVisitor& v) { t.visit(data, v); }))
                ReleaseAssets(f.data, *f.type);
            break;
        case FieldKind::ActionList:
            // Clears the asset argument but keeps the entries themselves.
            for (auto& e : t.actionList(data)->entries)
                e.arg.assetValue.reset();
            break;
        default:
            break;
    }
}

void ReleaseAssets(const VisitFn& visit) {
    for (auto& f : CollectFields(visit))
        ReleaseAssets(f.data, *f.type);
}
}  // namespace

// Emptying the map alone would not free two assets that refer to each other, as each would keep
// the other's count above zero. The references are cut first, which also empties those fields in
// assets that someone outside still holds.
void Assets::ClearCache() {
    // Moved out first: destroying templates may release assets that look the cache up.
    auto cache = std::move(S().cache);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
    S().cache.clear();
    S().paths.clear();
    for (auto& [key, entry] : cache) {
        // Failed entries and loader-made assets have a null `object`. Both casts then give null,
        // and such entries are simply released with the map.
        if (auto* data = dynamic_cast<DataAsset*>(entry.object.get())) {
            ReleaseAssets([&](FieldVisitor& v) { data->VisitFields(v); });
        } else if (auto* t = dynamic_cast<Template*>(entry.object.get())) {
            for (auto& node : t->nodes) {
                if (node.transform.proto)
                    ReleaseAssets([&](FieldVisitor& v) { node.transform.proto->VisitFields(v); });
                for (auto& part : node.components)
                    if (part.proto) ReleaseAssets([&](FieldVisitor& v) { part.proto->VisitFields(v); });
            }
        }
    }
    // The local map kept every cached object alive while the loops above were visiting fields; the
    // objects may go only now.
    cache.clear();
}

bool Assets::RegisterLoaderErased(
    const std::type_info& type, const std::string& kind, std::vector<std::string> extensions,
    std::function<std::shared_ptr<void>(const AssetSource&, AssetErrors&)> decode) {
    // Registering a type again replaces its loader. The emplace below, in contrast, leaves a check
    // function already registered for the kind in place.
    S().loaders[std::type_index(type)] = Loader{kind, std::move(extensions), std::move(decode)};
    S().fileKinds.emplace(kind, nullptr);
    return true;
}

bool Assets::RegisterFileKind(const std::string& kind,
                              std::function<void(const AssetSource&, AssetErrors&)> check) {
    S().fileKinds[kind] = std::move(check);
    return true;
}

bool Assets::KnownKind(const std::string& kind) {
    for (const char* k : BuiltInKinds)
        if (kind == k) return true;
    return S().fileKinds.count(kind) > 0;
}

// Decodes only to collect errors: the result is thrown away and never cached. A loader takes
// precedence over a check function, and a kind with neither adds nothing.
void Assets::CheckFileKind(const std::string& kind, const AssetSource& source, AssetErrors& errors) {
    for (auto& [type, loader] : S().loaders) {
        if (loader.kind != kind) continue;
        size_t before = errors.count();
        std::shared_ptr<void> decoded = loader.decode(source, errors);
        if (!decoded && errors.count() == before) errors.Add("", "could not be decoded");
        return;
    }
    auto it = S().fileKinds.find(kind);
    if (it != S().fileKinds.end() && it->second) it->second(source, errors);
}

// Both limits are read at each ReadJson call, so new values apply from the next file on.
void Assets::SetLimits(size_t maxFileBytes, int maxDepth) {
    S().maxFileBytes = maxFileBytes;
    S().maxDepth = maxDepth;
}
size_t Assets::maxFileBytes() {
    return S().maxFileBytes;
}
int Assets::maxDepth() {
    return S().maxDepth;
}

Assets::QuietScope::QuietScope() {
    ++S().quiet;
}
Assets::QuietScope::~QuietScope() {
    --S().quiet;
}
bool Assets::Quiet() {
    return S().quiet > 0;
}

Assets::FollowNamesScope::FollowNamesScope() {
    ++S().followNames;
}
Assets::FollowNamesScope::~FollowNamesScope() {
    --S().followNames;
}
bool Assets::FollowingNames() {
    return S().followNames > 0;
}

bool Assets::RequireFile(const std::string& pathInsideRoot, const std::string& neededFor) {
    S().required.push_back({pathInsideRoot, neededFor});
    return true;
}

std::vector<Assets::RequiredFile> Assets::RequiredFiles() {
    return S().required;
}

bool Assets::ReadJson(const std::string& file, Json& out, AssetErrors& errors) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) {
        errors.Add("", "file not found");
        return false;
    }
    // Tested before reading, so an oversized file is never pulled into memory. The limit is
    // inclusive: with the default of 8 * 1048576, a file of exactly 8388608 bytes is accepted.
    if (size > S().maxFileBytes) {
        errors.Add("", "file is " + std::to_string(size) + " bytes, over the limit of " +
                           std::to_string(S().maxFileBytes));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests `in` and not `text`, because copying an empty file sets the fail bit on `text`. An
    // empty file therefore goes on to the parser as empty text.
    if (!in.good() && !in.eof()) {
        errors.Add("", "cannot read the file");
        return false;
    }
    return ParseJsonText(text.str(), out, errors, S().maxDepth);
}

std::shared_ptr<Object> Assets::LoadCollecting(const std::string& resourcePath, AssetErrors& errors) {
    std::string problem;
    return LoadJsonCached(resourcePath, problem, &errors);
}

namespace detail {
std::shared_ptr<void> LoadFieldAsset(const FieldType& type, const std::string& path, std::string& problem,
                                     bool* logged) {
    if (type.castAsset) {
        std::shared_ptr<Object> object = LoadJsonCached(path, problem, nullptr, logged);
        if (!object) return nullptr;
        std::shared_ptr<void> cast = type.castAsset(object);
        if (!cast) {
            // A wrong type is a problem of the field, not of the asset. The cache entry stays
            // good, and the same path still loads for a field of the right type.
            problem =
                "asset \"" + path + "\" is a " + DescribeObjectType(*object) + ", not a " + type.typeName();
            return nullptr;
        }
        // The cast pointer may differ from the Object address that LoadJsonCached recorded, so it
        // is entered too and PathOf finds the asset by either.
        S().paths[cast.get()] = path;
        return cast;
    }
    return LoadWithLoader(*type.assetType, type.typeName(), path, problem, logged);
}

std::shared_ptr<Object> LoadObjectAsset(const std::string& path, std::string& problem) {
    return LoadJsonCached(path, problem);
}

// An address that was never recorded, such as that of an asset made at run time, gives an empty
// string.
std::string AssetPathOf(const void* asset) {
    auto it = S().paths.find(asset);
    return it == S().paths.end() ? std::string() : it->second;
}
}  // namespace detail

}  // namespace engine
