#pragma once
// Data assets: typed, shared records loaded by resource path (levels, camera profiles, sound
// effects, progress stages). A file names its type, and subclasses stay subclasses:
//   {"kind": "data", "type": "ProgressRewardData", "ProgressMax": 3, "reward": "Rewards/Gold"}
//
//   class ProgressData : public DataAssetT<ProgressData> {
//   public:
//       int ProgressMax = 1;
//       template <class V> void Fields(V& v) { v("ProgressMax", ProgressMax); }
//   };
//   class ProgressRewardData : public DataAssetT<ProgressRewardData, ProgressData> {
//   public:
//       std::shared_ptr<Reward> reward;
//       template <class V> void Fields(V& v) { ProgressData::Fields(v); v("reward", reward); }
//   };
//   REGISTER_DATA_ASSET(ProgressData);        // in a .cpp
//   REGISTER_DATA_ASSET(ProgressRewardData);
//
// Components hold them as std::shared_ptr<T> fields (see FieldVisitor.h). Loaded assets are
// shared through the cache: code that wants to change one makes a copy first (Assets.h
// Instantiate), so the original never changes. The name of a loaded asset is its file name
// ("Level 3"); run-time assets get the name they are created with.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Registration.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    using KnifeJsonAssetTag = void;

    virtual const char* TypeName() const { return "DataAsset"; }
    // A default-constructed asset of the same most-derived type (nullptr for abstract types).
    virtual std::unique_ptr<DataAsset> CreateDefault() const { return nullptr; }
    virtual void VisitFields(FieldVisitor&) {}

    // "All Levels/Level 3" for a loaded asset; empty for one made at run time or copied.
    const std::string& resourcePath() const { return resourcePath_; }

private:
    friend class Assets;
    std::string resourcePath_;
};

template <class Derived, class Base = DataAsset>
class DataAssetT : public Base {
public:
    const char* TypeName() const override { return StaticTypeName(); }
    static const char* StaticTypeName() { return detail::ClassNameOf<Derived>(); }
    std::unique_ptr<DataAsset> CreateDefault() const override {
        if constexpr (std::is_abstract_v<Derived> || !std::is_default_constructible_v<Derived>)
            return nullptr;
        else
            return std::make_unique<Derived>();
    }
    void VisitFields(FieldVisitor& visitor) override {
        if constexpr (requires(Derived & d, FieldVisitor & v) { d.Fields(v); })
            static_cast<Derived*>(this)->Fields(visitor);
    }
};

class DataAssetRegistry {
public:
    using Factory = std::unique_ptr<DataAsset> (*)();
    static bool Register(const std::string& typeName, Factory factory);
    template <class T>
    static bool Register() {
        return Register(T::StaticTypeName(),
                        []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); });
    }
    static std::unique_ptr<DataAsset> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
};

}  // namespace engine

#define REGISTER_DATA_ASSET(Type)                                                     \
    [[maybe_unused]] static const bool KNIFE_UNIQUE_NAME(knifeDataAssetRegistered_) = \
        ::engine::DataAssetRegistry::Register<Type>()
