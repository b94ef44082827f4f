#pragma once
// Field reflection. A component, a data asset or a plain record declares its authored fields once:
//
//   class RidableLine : public ComponentT<RidableLine> {
//   public:
//       float maxSpeed = Mathf::Infinity;
//       Ref<LineMeshRenderer> line;
//       std::shared_ptr<CameraProfile> profile;   // an asset, by resource path
//       std::vector<Vector2Int> spiralsIndexs;    // a plain record with its own Fields
//       ActionList OnEnterEvent;
//       template <class V> void Fields(V& v) {
//           v("maxSpeed", maxSpeed); v("line", line); v("profile", profile);
//           v("spiralsIndexs", spiralsIndexs); v("OnEnterEvent", OnEnterEvent);
//       }
//       // working state below: never loaded, saved or copied
//   };
//   class FancyLine : public ComponentT<FancyLine, RidableLine> {
//       template <class V> void Fields(V& v) { RidableLine::Fields(v); v("glow", glow); }
//   };
//
// That one declaration drives loading from JSON with errors that name the file and field,
// saving, copying for clones and instantiation, and remapping references into a copied tree.
// Each field is visited as (name, address, FieldType), where FieldType describes the C++ type's
// shape; the JSON side lives in the assets module's .cpp files, so this header stays light.
//
// Field kinds and their JSON form:
//   bool                          true / false
//   int, unsigned, int64_t, ...   a whole number (range-checked)
//   float, double                 a number, or "Infinity" / "-Infinity"
//   std::string                   a string
//   enums                         a name from KNIFE_ENUM_NAMES (below) or a number
//   Vector2 / Vector3 / Vector4   [x, y] / [x, y, z] / [x, y, z, w]
//   Quaternion                    Euler degrees [x, y, z]
//   Color                         [r, g, b] or [r, g, b, a] (0..1), or "#RRGGBB" / "#RRGGBBAA"
//   AnimationCurve                {"keys": [[time, value, inTangent, outTangent], ...],
//                                  "preWrap": "Clamp", "postWrap": "Loop"}; keys may be [t, v]
//   Gradient                      {"colors": [[time, r, g, b], ...], "alphas": [[time, a], ...],
//                                  "mode": "Blend" | "Fixed"}
//   MinMaxCurve                   a number, [min, max], or {"mode": ..., "constant" | "min"/"max" |
//                                  "curve" | "curveMin"/"curveMax", "multiplier"}
//   MinMaxGradient                a colour, or {"mode": ..., "color" | "min"/"max" | "gradient" |
//                                  "gradientMin"/"gradientMax"}
//   std::vector<any kind>         an array (std::vector<bool> is not supported: use char or int)
//   a struct with Fields          an object with its fields (copied whole by assignment)
//   Ref<T>                        an object of the same file: "#id" (its "id" member), a path of
//                                  names from the file's root ("." is the root itself), or
//                                  {"ref": "#id" | "path", "component": "TypeName"}; null for none.
//                                  T may be GameObject, Transform, any component or an interface.
//   std::shared_ptr<T>            an asset by resource path ("Camera/cam_dig"), null for none:
//                                  data assets, templates, and every kind a module registered a
//                                  loader for (meshes, textures, clips, ...)
//   ActionList / ActionListT<...> see ActionList.h
//
// Vectors, quaternions and colours must be finite. Enum numbers must be values of the enum (for
// an enum with names; a flags enum, one with an operator|, any combination of them).
//
// Rules: a field may carry a rule the loader checks beyond the type (FieldRule, below):
//   v("startSection", startSection, FieldRule::Required());
//   v("levels", levels, FieldRule::NamesAsset<Level>("All Levels/"));        // texts naming assets
//   v("bonusLevelname", bonusLevelname, FieldRule::NamesAsset<Level>("All Levels/", true));
// A required asset or text field must hold a value in a data asset file. A text (or list of
// texts) naming assets must name one that loads as that type ("<prefix><text>"); an empty text
// is allowed only when the rule says so. Names are followed by the content check
// (CheckAllAssets), not when the game loads, so a scene naming every level stays cheap to load.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/ActionList.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/MinMax.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class FieldVisitor;
class GameObject;

enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Curve,
    Gradient,
    MinMaxCurve,
    MinMaxGradient,
    List,
    Record,
    Ref,
    Asset,
    ActionList,
};

// Names of an enum's values, for files and messages.
struct EnumNames {
    std::vector<std::string> names;
    std::vector<long long> values;

    // `list` is the stringified enumerator list ("START, GAME, END").
    EnumNames(const char* list, std::vector<long long> values);
    const std::string* NameOf(long long value) const;
    bool ValueOf(const std::string& name, long long& value) const;
    std::string Joined() const;  // "START, GAME, END"
};

struct FieldType;

// What a file must hold in a field beyond its type (see the rules above).
struct FieldRule {
    bool required = false;
    // Texts naming assets: the resource path is prefix + text; the asset must load as namedType.
    const FieldType* namedType = nullptr;
    const char* prefix = "";
    bool emptyAllowed = false;

    static FieldRule Required() {
        FieldRule r;
        r.required = true;
        return r;
    }
    template <class T>
    static FieldRule NamesAsset(const char* prefix, bool emptyAllowed = false);
};

// The shape of one C++ field type. Only the members of its kind are set.
struct FieldType {
    FieldKind kind;
    const char* (*typeName)();
    void (*copy)(void* dst, const void* src);
    // Int and Float (and Enum through its underlying value).
    long long (*getInt)(const void*) = nullptr;
    bool (*setInt)(void*, long long) = nullptr;  // false when out of the type's range
    double (*getFloat)(const void*) = nullptr;
    void (*setFloat)(void*, double) = nullptr;
    bool singlePrecision = false;
    // Enum.
    const EnumNames* (*enumNames)() = nullptr;  // nullptr: numbers only
    bool enumFlags = false;                     // values combine with operator|
    // List.
    const FieldType& (*element)() = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    // Record.
    void (*visit)(void*, FieldVisitor&) = nullptr;
    // Ref.
    Object* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;  // false when the object is not a T
    bool (*accepts)(const Object*) = nullptr;
    bool acceptsGameObject = false;  // Ref<GameObject> or Ref<Object>
    // Asset. JSON-born assets (data assets, templates) are cached as Objects and cast on the way
    // out; other kinds go through the loader registered for exactly this type.
    const std::type_info* assetType = nullptr;
    std::shared_ptr<void> (*castAsset)(const std::shared_ptr<Object>&) = nullptr;
    const void* (*getAsset)(const void*) = nullptr;
    void (*setAsset)(void*, const std::shared_ptr<void>&) = nullptr;
    // ActionList.
    ActionListBase* (*actionList)(void*) = nullptr;
};

// Walks the fields of one object. Fields(V&) calls visitor(name, field) for each field in order.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <class T>
    void operator()(const char* name, T& field);
    template <class T>
    void operator()(const char* name, T& field, const FieldRule& rule);
    virtual void Field(const char* name, void* data, const FieldType& type) = 0;
    // A field with a rule; visitors that do not check rules see a plain field.
    virtual void RuledField(const char* name, void* data, const FieldType& type, const FieldRule&) {
        Field(name, data, type);
    }
};

namespace detail {
std::string TypeNameOf(const std::type_info& type);

template <class E>
std::vector<long long> EnumValueList(std::initializer_list<E> values) {
    std::vector<long long> out;
    for (E e : values)
        out.push_back(static_cast<long long>(e));
    return out;
}

template <class T>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct VectorTraits : std::false_type {};
template <class T, class A>
struct VectorTraits<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct SharedTraits : std::false_type {};
template <class T>
struct SharedTraits<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
const char* NameOf() {
    static const std::string name = [] {
        if constexpr (requires { T::StaticTypeName(); })
            return std::string(T::StaticTypeName());
        else
            return TypeNameOf(typeid(T));
    }();
    return name.c_str();
}

template <class T>
Object* AsObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>)
        return p;
    else
        return dynamic_cast<Object*>(p);
}
}  // namespace detail

template <class E>
concept HasEnumNames = requires(E* e) {
    { KnifeEnumNames(e) } -> std::convertible_to<const EnumNames&>;
};

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
}
&&std::is_copy_assignable_v<T>;

template <class T>
const FieldType& FieldTypeOf() {
    using namespace detail;
    static const FieldType type = [] {
        FieldType t{};
        t.typeName = &NameOf<T>;
        if constexpr (std::is_copy_assignable_v<T>)
            t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
        if constexpr (std::is_same_v<T, bool>) {
            t.kind = FieldKind::Bool;
        } else if constexpr (std::is_integral_v<T>) {
            t.kind = FieldKind::Int;
            t.getInt = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
            t.setInt = [](void* p, long long v) {
                if constexpr (std::is_unsigned_v<T>) {
                    if (v < 0 || static_cast<unsigned long long>(v) > std::numeric_limits<T>::max())
                        return false;
                } else {
                    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
                }
                *static_cast<T*>(p) = static_cast<T>(v);
                return true;
            };
        } else if constexpr (std::is_floating_point_v<T>) {
            t.kind = FieldKind::Float;
            t.singlePrecision = sizeof(T) <= sizeof(float);
            t.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
            t.setFloat = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (std::is_same_v<T, std::string>) {
            t.kind = FieldKind::String;
        } else if constexpr (std::is_enum_v<T>) {
            t.kind = FieldKind::Enum;
            t.getInt = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
            t.setInt = [](void* p, long long v) {
                *static_cast<T*>(p) = static_cast<T>(v);
                return true;
            };
            if constexpr (HasEnumNames<T>)
                t.enumNames = [] { return &KnifeEnumNames(static_cast<T*>(nullptr)); };
            t.enumFlags = requires(T a, T b) {
                a | b;
            };
        } else if constexpr (std::is_same_v<T, Vector2>) {
            t.kind = FieldKind::Vector2;
        } else if constexpr (std::is_same_v<T, Vector3>) {
            t.kind = FieldKind::Vector3;
        } else if constexpr (std::is_same_v<T, Vector4>) {
            t.kind = FieldKind::Vector4;
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            t.kind = FieldKind::Quaternion;
        } else if constexpr (std::is_same_v<T, Color>) {
            t.kind = FieldKind::Color;
        } else if constexpr (std::is_same_v<T, AnimationCurve>) {
            t.kind = FieldKind::Curve;
        } else if constexpr (std::is_same_v<T, Gradient>) {
            t.kind = FieldKind::Gradient;
        } else if constexpr (std::is_same_v<T, MinMaxCurve>) {
            t.kind = FieldKind::MinMaxCurve;
        } else if constexpr (std::is_same_v<T, MinMaxGradient>) {
            t.kind = FieldKind::MinMaxGradient;
        } else if constexpr (VectorTraits<T>::value) {
            using E = typename VectorTraits<T>::Element;
            static_assert(!std::is_same_v<E, bool>,
                          "std::vector<bool> fields are not supported: use char or int");
            t.kind = FieldKind::List;
            t.element = &FieldTypeOf<E>;
            t.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
            t.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
            t.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        } else if constexpr (RefTraits<T>::value) {
            using U = typename RefTraits<T>::Target;
            t.kind = FieldKind::Ref;
            t.typeName = &NameOf<U>;
            t.getRef = [](const void* p) { return AsObject(static_cast<const T*>(p)->get()); };
            t.setRef = [](void* p, Object* o) {
                U* target = o ? dynamic_cast<U*>(o) : nullptr;
                if (o && !target) return false;
                static_cast<T*>(p)->Reset(target);
                return true;
            };
            t.accepts = [](const Object* o) { return o && dynamic_cast<const U*>(o) != nullptr; };
            t.acceptsGameObject = std::is_same_v<U, GameObject> || std::is_same_v<U, Object>;
        } else if constexpr (SharedTraits<T>::value) {
            using U = typename SharedTraits<T>::Element;
            t.kind = FieldKind::Asset;
            t.typeName = &NameOf<U>;
            t.assetType = &typeid(U);
            if constexpr (requires { typename U::KnifeJsonAssetTag; })
                t.castAsset = [](const std::shared_ptr<Object>& o) -> std::shared_ptr<void> {
                    return std::dynamic_pointer_cast<U>(o);
                };
            t.getAsset = [](const void* p) -> const void* { return static_cast<const T*>(p)->get(); };
            t.setAsset = [](void* p, const std::shared_ptr<void>& v) {
                *static_cast<T*>(p) = std::static_pointer_cast<U>(v);
            };
        } else if constexpr (std::is_base_of_v<ActionListBase, T>) {
            t.kind = FieldKind::ActionList;
            t.copy = [](void* d, const void* s) {
                static_cast<T*>(d)->entries = static_cast<const T*>(s)->entries;
            };
            t.actionList = [](void* p) -> ActionListBase* { return static_cast<T*>(p); };
        } else if constexpr (FieldRecord<T>) {
            t.kind = FieldKind::Record;
            t.visit = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); };
        } else {
            static_assert(sizeof(T) == 0,
                          "unsupported field type: use a number, bool, string, enum, maths type, curve, "
                          "gradient, std::vector, a struct with Fields, Ref<T>, std::shared_ptr<Asset> or "
                          "ActionList");
        }
        return t;
    }();
    return type;
}

template <class T>
void FieldVisitor::operator()(const char* name, T& field) {
    Field(name, &field, FieldTypeOf<T>());
}

template <class T>
void FieldVisitor::operator()(const char* name, T& field, const FieldRule& rule) {
    RuledField(name, &field, FieldTypeOf<T>(), rule);
}

template <class T>
FieldRule FieldRule::NamesAsset(const char* prefix, bool emptyAllowed) {
    FieldRule r;
    r.namedType = &FieldTypeOf<std::shared_ptr<T>>();
    r.prefix = prefix;
    r.emptyAllowed = emptyAllowed;
    return r;
}

}  // namespace engine

// Declares the names of an enum's values, at namespace scope next to the enum (also for an enum
// nested in a class): KNIFE_ENUM_NAMES(MenuType, START, GAME, GAME_WON). Files then write the
// names; numbers stay accepted. Enums without names are read and written as numbers.
#define KNIFE_ENUM_NAMES(E, ...)                                                                   \
    [[maybe_unused]] inline const ::engine::EnumNames& KnifeEnumNames(E*) {                        \
        using enum E;                                                                              \
        static const ::engine::EnumNames names(#__VA_ARGS__,                                       \
                                               ::engine::detail::EnumValueList<E>({__VA_ARGS__})); \
        return names;                                                                              \
    }
