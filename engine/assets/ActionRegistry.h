#pragma once
// Operations that authored action lists (ActionList.h) may call, registered per type:
//
//   REGISTER_ACTION(DrawKnife, "SetFire", &DrawKnife::SetFire);         // in DrawKnife.cpp
//   REGISTER_ACTION(MenuElement, "Show", &MenuElement::Show);
//
// The member function takes no argument or one of: bool, an integer, float/double, std::string
// (by value or const&), an enum (a name from KNIFE_ENUM_NAMES or a number), a pointer or Ref to a
// GameObject or component of the same file, or a pointer / std::shared_ptr to a data asset or
// template (by resource path). A return value is ignored. Subclasses inherit their bases'
// operations. GameObject carries "SetActive" (bool) built in.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/ActionList.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Registration.h"
#include "engine/core/GameObject.h"

namespace engine {

struct ActionOp {
    std::string typeName;  // the type it was registered for
    ActionArgKind arg = ActionArgKind::None;
    bool argIsEnum = false;  // Int or a name from enumNames
    const EnumNames* enumNames = nullptr;
    bool (*acceptsTarget)(const Object*) = nullptr;
    bool (*acceptsObjectArg)(const Object*) = nullptr;  // Object and Asset arguments
    bool argAcceptsGameObject = false;                  // an Object argument may be a GameObject
    std::string argTypeName;                            // for messages
    std::function<void(Object* target, const ActionArg& arg)> call;

    // True when an authored argument of this kind can be passed (an int goes to a float
    // parameter; a string names an enum value).
    bool Accepts(const ActionArg& a) const;
};

class ActionRegistry {
public:
    // Returns true so it can initialise a static.
    static bool Register(const std::string& method, ActionOp op);
    // The operation named `method` that applies to target (registered for its type or a base).
    static const ActionOp* Find(const Object* target, const std::string& method);
    // The operation registered for GameObject itself (SetActive), or nullptr.
    static const ActionOp* FindForGameObject(const std::string& method);
    // Whether any type registered an operation with this name.
    static bool Known(const std::string& method);
    // "a boolean", "a number", ... for messages about arguments.
    static std::string DescribeArg(const ActionOp& op);
};

namespace detail {
template <class A>
constexpr ActionArgKind ActionArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ActionArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ActionArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ActionArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ActionArgKind::String;
    else if constexpr (RefTraits<D>::value)
        return ActionArgKind::Object;
    else if constexpr (SharedTraits<D>::value)
        return ActionArgKind::Asset;
    else if constexpr (std::is_pointer_v<D>) {
        using U = std::remove_cv_t<std::remove_pointer_t<D>>;
        if constexpr (requires { typename U::KnifeJsonAssetTag; })
            return ActionArgKind::Asset;
        else
            return ActionArgKind::Object;
    } else {
        static_assert(sizeof(D) == 0, "unsupported action argument type");
        return ActionArgKind::None;
    }
}

template <class A>
struct ActionArgTarget {
    using type = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<A>>>;
};
template <class T>
struct ActionArgTarget<Ref<T>> {
    using type = T;
};
template <class T>
struct ActionArgTarget<std::shared_ptr<T>> {
    using type = T;
};
template <class A>
std::remove_cvref_t<A> ConvertActionArg(const ActionArg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return arg.boolValue;
    } else if constexpr (std::is_enum_v<D>) {
        long long v = arg.intValue;
        if constexpr (HasEnumNames<D>) {
            if (arg.kind == ActionArgKind::String)
                KnifeEnumNames(static_cast<D*>(nullptr)).ValueOf(arg.stringValue, v);
        }
        return static_cast<D>(v);
    } else if constexpr (std::is_integral_v<D>) {
        return static_cast<D>(arg.intValue);
    } else if constexpr (std::is_floating_point_v<D>) {
        return arg.kind == ActionArgKind::Int ? static_cast<D>(arg.intValue) : static_cast<D>(arg.floatValue);
    } else if constexpr (std::is_same_v<D, std::string>) {
        return arg.stringValue;
    } else if constexpr (RefTraits<D>::value) {
        using U = typename RefTraits<D>::Target;
        return D(dynamic_cast<U*>(arg.objectValue.get()));
    } else if constexpr (SharedTraits<D>::value) {
        using U = typename SharedTraits<D>::Element;
        return std::dynamic_pointer_cast<U>(arg.assetValue);
    } else {
        using U = std::remove_pointer_t<D>;
        if constexpr (requires { typename std::remove_cv_t<U>::KnifeJsonAssetTag; })
            return dynamic_cast<D>(arg.assetValue.get());
        else
            return dynamic_cast<D>(arg.objectValue.get());
    }
}

template <class Type>
ActionOp ActionOpFor() {
    ActionOp op;
    op.typeName = NameOf<Type>();
    op.acceptsTarget = [](const Object* o) { return dynamic_cast<const Type*>(o) != nullptr; };
    return op;
}

template <class Arg>
void DescribeActionArg(ActionOp& op) {
    op.arg = ActionArgKindOf<Arg>();
    if constexpr (std::is_enum_v<Arg>) {
        op.argIsEnum = true;
        if constexpr (HasEnumNames<Arg>) op.enumNames = &KnifeEnumNames(static_cast<Arg*>(nullptr));
    }
    if constexpr (ActionArgKindOf<Arg>() == ActionArgKind::Object ||
                  ActionArgKindOf<Arg>() == ActionArgKind::Asset) {
        using U = typename ActionArgTarget<Arg>::type;
        op.acceptsObjectArg = [](const Object* o) { return o && dynamic_cast<const U*>(o) != nullptr; };
        op.argAcceptsGameObject = std::is_same_v<U, GameObject> || std::is_same_v<U, Object>;
        op.argTypeName = NameOf<U>();
    }
}

template <class Type, class Fn>
bool RegisterNoArg(const char* method, Fn fn) {
    ActionOp op = ActionOpFor<Type>();
    op.call = [fn](Object* target, const ActionArg&) {
        if (auto* t = dynamic_cast<Type*>(target)) (t->*fn)();
    };
    return ActionRegistry::Register(method, std::move(op));
}

template <class Type, class A, class Fn>
bool RegisterOneArg(const char* method, Fn fn) {
    ActionOp op = ActionOpFor<Type>();
    DescribeActionArg<std::remove_cvref_t<A>>(op);
    op.call = [fn](Object* target, const ActionArg& arg) {
        if (auto* t = dynamic_cast<Type*>(target)) (t->*fn)(ConvertActionArg<A>(arg));
    };
    return ActionRegistry::Register(method, std::move(op));
}

template <class Type, class Fn, class... A>
bool RegisterActionImpl(const char* method, Fn fn) {
    static_assert(sizeof...(A) <= 1, "an action operation takes at most one argument");
    if constexpr (sizeof...(A) == 0)
        return RegisterNoArg<Type>(method, fn);
    else
        return RegisterOneArg<Type, A...>(method, fn);
}

template <class Type, class C, class R, class... A>
bool RegisterActionOf(const char* method, R (C::*fn)(A...)) {
    return RegisterActionImpl<Type, R (C::*)(A...), A...>(method, fn);
}
template <class Type, class C, class R, class... A>
bool RegisterActionOf(const char* method, R (C::*fn)(A...) const) {
    return RegisterActionImpl<Type, R (C::*)(A...) const, A...>(method, fn);
}
}  // namespace detail

template <class Type, class Fn>
bool RegisterAction(const char* method, Fn fn) {
    return detail::RegisterActionOf<Type>(method, fn);
}

}  // namespace engine

#define REGISTER_ACTION(Type, name, fn)                                            \
    [[maybe_unused]] static const bool KNIFE_UNIQUE_NAME(knifeActionRegistered_) = \
        ::engine::RegisterAction<Type>(name, fn)
