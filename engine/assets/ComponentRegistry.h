#pragma once
// Component types by name, so files can say "components": {"RidableLine": {...}}. Each type
// registers itself once, in its .cpp:
//   REGISTER_COMPONENT(RidableLine);
// The name is the class name without namespace (ComponentT's StaticTypeName). Transform
// subclasses (RectTransform) register the same way and are named in a file's "transform".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Registration.h"
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    // Returns true so it can initialise a static; a second type under the same name is refused
    // with an error.
    static bool Register(const std::string& typeName, Factory factory);
    template <class T>
    static bool Register() {
        return Register(T::StaticTypeName(),
                        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    // A default-constructed, detached component, or nullptr when the name is unknown.
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
    static std::vector<std::string> Names();

    // Objects holding a T (or a subclass of it) need direct children carrying each of
    // `childTypes` (a track section needs its StartTag and EndTag). Templates and scenes that
    // break it do not load. Returns true so it can initialise a static.
    template <class T>
    static bool RequireChildren(std::vector<std::string> childTypes) {
        return RequireChildren(
            T::StaticTypeName(), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            std::move(childTypes));
    }
    static bool RequireChildren(const std::string& owner, std::function<bool(const Component&)> applies,
                                std::vector<std::string> childTypes);
    struct ChildRequirement {
        std::string owner;  // the type that asks, for messages
        std::function<bool(const Component&)> applies;
        std::vector<std::string> childTypes;
    };
    static const std::vector<ChildRequirement>& ChildRequirements();

    // Objects holding such a component (`owner` names it in messages) must not have a zero
    // scale: a collider with no size breaks the physics. A zero scale elsewhere (a bubble hidden
    // until it pops in) is fine. Returns true so it can initialise a static.
    static bool RequireScale(const std::string& owner, std::function<bool(const Component&)> applies);
    // The owner name of the first scale requirement `c` falls under, or nullptr.
    static const char* ScaleRequiredBy(const Component& c);
};

}  // namespace engine

#define REGISTER_COMPONENT(Type)                                                      \
    [[maybe_unused]] static const bool KNIFE_UNIQUE_NAME(knifeComponentRegistered_) = \
        ::engine::ComponentRegistry::Register<Type>()
