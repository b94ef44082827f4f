#pragma once
// TemplateTree: a template file read as the content tool sees it, without the game's component
// registry: every object with its name, local pose, components (the authored fields as JSON) and
// children, with placed templates ("template": "knife/tpl_knife") expanded the way the game's
// template compiler expands them: the placed file's objects are copied, the placement's
// transform members replace the copied root's one by one, its component fields override the
// copied root's field by field (a component the root lacks is added), its children are added
// under the copied root and its "overrides" apply the same way to the objects at their paths.
//
// Every node remembers the file and the JSON path it came from, so a problem found later names
// the file and the field. Units: scene units and Euler degrees, as the files are written.
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace content {

using engine::Json;
using engine::Quaternion;
using engine::Vector3;

struct TemplateNode {
    std::string name = "GameObject";
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
    Vector3 scale = Vector3::one;
    // Component key ("BoxCollider", "BoxCollider 2") -> its fields, in file order.
    std::vector<std::pair<std::string, Json>> components;
    std::vector<TemplateNode> children;
    std::string file;        // "assets/sections/sec_b04_kicker.json"
    std::string jsonPath;    // "/children/9"
    std::string placedFrom;  // the template this node's subtree was copied from, "" for the file's own

    // The fields of the first component of this type (the key before any blank), or nullptr.
    const Json* Component(const std::string& type) const {
        for (const auto& [key, fields] : components)
            if (key.substr(0, key.find(' ')) == type) return &fields;
        return nullptr;
    }
    Json* Component(const std::string& type) {
        for (auto& [key, fields] : components)
            if (key.substr(0, key.find(' ')) == type) return &fields;
        return nullptr;
    }
    bool Has(const std::string& type) const { return Component(type) != nullptr; }
    // The direct child with this name, or nullptr.
    const TemplateNode* Child(const std::string& childName) const {
        for (const TemplateNode& c : children)
            if (c.name == childName) return &c;
        return nullptr;
    }
};

// ---- Reading numbers and vectors the way asset files write them ----

// A number, or "Infinity" / "-Infinity"; `fallback` when absent or of another form.
inline float Number(const Json* fields, const char* member, float fallback) {
    if (!fields) return fallback;
    auto it = fields->find(member);
    if (it == fields->end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "Infinity" || s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity" || s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return fallback;
}

inline bool Flag(const Json* fields, const char* member, bool fallback) {
    if (!fields) return fallback;
    auto it = fields->find(member);
    return it != fields->end() && it->is_boolean() ? it->get<bool>() : fallback;
}

inline std::string Text(const Json* fields, const char* member) {
    if (!fields) return "";
    auto it = fields->find(member);
    return it != fields->end() && it->is_string() ? it->get<std::string>() : "";
}

inline bool ReadVector(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (const Json& e : j)
        if (!e.is_number()) return false;
    out = Vector3(j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f);
    return true;
}

inline Vector3 VectorOf(const Json* fields, const char* member, Vector3 fallback) {
    if (!fields) return fallback;
    auto it = fields->find(member);
    Vector3 v;
    return it != fields->end() && ReadVector(*it, v) ? v : fallback;
}

// ---- The reader ----

class TemplateReader {
public:
    // assetRoot: the folder holding sections/, knife/, "All Levels/", ...
    explicit TemplateReader(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

    const std::filesystem::path& root() const { return root_; }

    // "sections/sec_start" -> "assets/sections/sec_start.json", how messages name files.
    static std::string DisplayName(const std::string& resourcePath) {
        return "assets/" + resourcePath + ".json";
    }

    // The parsed file of a resource path, or nullptr (with a problem added) when it is missing or
    // not JSON. Cached.
    const Json* File(const std::string& resourcePath, std::vector<std::string>& problems) {
        auto cached = files_.find(resourcePath);
        if (cached != files_.end()) return cached->second.is_null() ? nullptr : &cached->second;
        Json& slot = files_[resourcePath];
        std::ifstream in(root_ / (resourcePath + ".json"));
        if (!in) {
            problems.push_back(DisplayName(resourcePath) + ": no such file");
            return nullptr;
        }
        try {
            slot = Json::parse(in);
        } catch (const std::exception& e) {
            problems.push_back(DisplayName(resourcePath) + ": not JSON (" + e.what() + ")");
            slot = Json();
            return nullptr;
        }
        return &slot;
    }

    // The object tree of a template file, placed templates expanded. False when the file cannot
    // be read as a template (problems added).
    bool Read(const std::string& resourcePath, TemplateNode& out, std::vector<std::string>& problems,
              int depth = 0) {
        if (depth > 16) {
            problems.push_back(DisplayName(resourcePath) + ": templates placed more than 16 deep");
            return false;
        }
        const Json* j = File(resourcePath, problems);
        if (!j) return false;
        if (!j->is_object() || j->value("kind", "") != "template") {
            problems.push_back(DisplayName(resourcePath) + ": /kind: not a template");
            return false;
        }
        out = TemplateNode();
        ParseNode(*j, DisplayName(resourcePath), "", out, problems, depth);
        return true;
    }

private:
    void ParseNode(const Json& j, const std::string& file, const std::string& path, TemplateNode& node,
                   std::vector<std::string>& problems, int depth) {
        if (auto t = j.find("template"); t != j.end() && t->is_string()) {
            // A placed template: copy its tree, then apply this object's members over it.
            const std::string placed = t->get<std::string>();
            if (!Read(placed, node, problems, depth + 1)) return;
            MarkPlaced(node, placed);
            node.file = file;
            node.jsonPath = path;
            ApplyMembers(j, file, path, node, problems, depth);
            if (auto ov = j.find("overrides"); ov != j.end() && ov->is_array()) {
                for (size_t i = 0; i < ov->size(); ++i) {
                    const Json& o = (*ov)[i];
                    const std::string op = path + "/overrides/" + std::to_string(i);
                    TemplateNode* target = o.contains("path") && o["path"].is_string()
                                               ? FindPath(node, o["path"].get<std::string>())
                                               : nullptr;
                    if (!target) {
                        problems.push_back(file + ": " + op + "/path: no object at that path");
                        continue;
                    }
                    ApplyMembers(o, file, op, *target, problems, depth);
                }
            }
            return;
        }
        node.file = file;
        node.jsonPath = path;
        ApplyMembers(j, file, path, node, problems, depth);
    }

    void ApplyMembers(const Json& j, const std::string& file, const std::string& path, TemplateNode& node,
                      std::vector<std::string>& problems, int depth) {
        if (auto n = j.find("name"); n != j.end() && n->is_string()) node.name = n->get<std::string>();
        if (auto t = j.find("transform"); t != j.end() && t->is_object()) {
            Vector3 v;
            if (auto p = t->find("position"); p != t->end() && ReadVector(*p, v)) node.position = v;
            if (auto r = t->find("rotation"); r != t->end() && ReadVector(*r, v))
                node.rotation = Quaternion::Euler(v.x, v.y, v.z);
            if (auto s = t->find("scale"); s != t->end() && ReadVector(*s, v)) node.scale = v;
        }
        if (auto c = j.find("components"); c != j.end() && c->is_object()) {
            for (auto& [key, fields] : c->items()) {
                if (!fields.is_object()) continue;
                Json* existing = nullptr;
                for (auto& [k, f] : node.components)
                    if (k == key) existing = &f;
                if (!existing) {
                    node.components.emplace_back(key, Json::object());
                    existing = &node.components.back().second;
                }
                for (auto& [field, value] : fields.items())
                    (*existing)[field] = value;
            }
        }
        if (auto ch = j.find("children"); ch != j.end() && ch->is_array()) {
            for (size_t i = 0; i < ch->size(); ++i) {
                TemplateNode child;
                ParseNode((*ch)[i], file, path + "/children/" + std::to_string(i), child, problems, depth);
                node.children.push_back(std::move(child));
            }
        }
    }

    static void MarkPlaced(TemplateNode& node, const std::string& placed) {
        node.placedFrom = placed;
        for (TemplateNode& c : node.children)
            MarkPlaced(c, placed);
    }

    // A path of names from `from` ("Rails/RailBack"); "." is `from` itself.
    static TemplateNode* FindPath(TemplateNode& from, const std::string& path) {
        if (path.empty() || path == ".") return &from;
        TemplateNode* at = &from;
        size_t begin = 0;
        while (begin <= path.size()) {
            const size_t slash = path.find('/', begin);
            const std::string part =
                path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
            TemplateNode* next = nullptr;
            for (TemplateNode& c : at->children)
                if (c.name == part) {
                    next = &c;
                    break;
                }
            if (!next) return nullptr;
            at = next;
            if (slash == std::string::npos) break;
            begin = slash + 1;
        }
        return at;
    }

    std::filesystem::path root_;
    std::map<std::string, Json> files_;
};

}  // namespace content
