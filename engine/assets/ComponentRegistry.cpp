/*
 * Keeps three process-wide tables: factories by component type name, the child types some
 * components need, and the components that need a nonzero scale. Static initialisers in other .cpp
 * files can fill them, and loading code looks them up later. Each table sits behind a
 * function-local static, so it exists on first use whatever order those initialisers run in.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table = {
        {"Transform", []() -> std::unique_ptr<Component> { return std::make_unique<Transform>(); }}};
    return table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // emplace keeps the first factory when a name repeats. The same function pointer again passes
    // silently; a different one is logged and dropped.
    auto [it, inserted] = Table().emplace(typeName, factory);
    if (!inserted && it->second != factory)
        Log::Error("Component type \"", typeName, "\" is registered twice");
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) {
    return Table().count(typeName) > 0;
}

namespace {
std::vector<ComponentRegistry::ChildRequirement>& Requirements() {
    // Allocated once and not deleted, so it stays valid while other statics are destroyed at exit.
    static auto* requirements = new std::vector<ComponentRegistry::ChildRequirement>;
    return *requirements;
}
}  // namespace

bool ComponentRegistry::RequireChildren(const std::string& owner,
                                        std::function<bool(const Component&)> applies,
                                        std::vector<std::string> childTypes) {
    Requirements().push_back({owner, std::move(applies), std::move(childTypes)});
    return true;
}

const std::vector<ComponentRegistry::ChildRequirement>& ComponentRegistry::ChildRequirements() {
    return Requirements();
}

namespace {
struct ScaleRequirement {
    std::string owner;
    std::function<bool(const Component&)> applies;
};
std::vector<ScaleRequirement>& ScaleRequirements() {
    static auto* requirements = new std::vector<ScaleRequirement>;
    return *requirements;
}
}  // namespace

bool ComponentRegistry::RequireScale(const std::string& owner,
                                     std::function<bool(const Component&)> applies) {
    ScaleRequirements().push_back({owner, std::move(applies)});
    return true;
}

const char* ComponentRegistry::ScaleRequiredBy(const Component& c) {
    // Rules are tried in registration order. The pointer refers to the stored owner text, so use
    // it before another RequireScale call, which may move that text.
    for (const ScaleRequirement& r : ScaleRequirements())
        if (r.applies(c)) return r.owner.c_str();
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, f] : Table())
        out.push_back(name);
    return out;
}

}  // namespace engine
