#pragma once
// Component: a behaviour or a facility attached to a GameObject.
//
// Lifecycle, called by the frame loop (see Runtime.h for the order inside a frame):
//   Awake      once, when the object is first active in the hierarchy, after the whole
//              instantiated tree exists (inside Instantiate / AddComponent / SetActive(true)).
//   OnEnable   after Awake, and on every re-enable or re-activation.
//   Start      once, at the start of the first frame in which the component is enabled and active,
//              before its first FixedUpdate or Update. A component disabled before its first frame
//              gets Start only once it is enabled again.
//   FixedUpdate every physics step; Update every frame; LateUpdate after all updates, routines and
//              tweens of the frame.
//   OnDisable  on disable, on deactivation (also of an ancestor) and before destruction.
//   OnDestroy  after OnDisable, when destroyed (only for components that got Awake).
// Lifecycle and message overrides must be public: the CRTP helper detects which ones a class
// overrides so the loop only visits components that do something in a phase.
//
// Routines (C++20 coroutines) and scheduled calls belong to the component: they end with it,
// and routines also stop when its object is deactivated (disabling the component alone does not).
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SlabAllocator.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

enum CallbackBits : unsigned {
    kCallbackUpdate = 1u << 0,
    kCallbackFixedUpdate = 1u << 1,
    kCallbackLateUpdate = 1u << 2,
    kCallbackAll = 0xFFu,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Components come from size-class slabs (see SlabAllocator.h).
    static void* operator new(size_t size) { return SlabAllocator::Allocate(size); }
    static void operator delete(void* p, size_t size) { SlabAllocator::Free(p, size); }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool isActiveAndEnabled() const { return onState_; }

    // The class name without namespace, as templates name it ("LevelManager").
    virtual const char* TypeName() const { return "Component"; }
    // A default-constructed component of the same most-derived type (nullptr for abstract types).
    virtual std::unique_ptr<Component> CreateDefault() const { return nullptr; }
    // Walks the authored fields (see FieldVisitor.h).
    virtual void VisitFields(FieldVisitor&) {}
    // Which of Update / FixedUpdate / LateUpdate this type overrides.
    virtual unsigned CallbackMask() const { return kCallbackAll; }
    // Order key inside every phase: lower runs first; equal keys run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics messages, delivered after each physics step to every component of the collider's
    // object and of its body's object.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

    // Application messages (window sent to the background and back; orderly quit).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines. The part before the first co_await runs inside StartRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Scheduled calls on scaled game time, owned by this component. The first call comes in the
    // scheduled-call pass of a frame (never synchronously), once game time has reached the delay.
    void Invoke(std::function<void()> call, float delay);
    void InvokeRepeating(std::function<void()> call, float delay, float rate);
    void CancelInvoke();
    bool IsInvoking() const;

    // Component lookups on the same object / hierarchy (forwarded to the GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    uint64_t sequence_ = 0;
    int order_ = 0;     // ExecutionOrder(), cached when registered
    uint8_t mask_ = 0;  // CallbackMask(), cached when registered
    bool enabled_ = true;
    bool awoken_ = false;
    bool onState_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyRequested_ = false;
    bool removed_ = false;  // taken out of the loop's lists
    bool destroyCalled_ = false;
    bool listed_ = false;  // in the loop's phase lists (runnable and overriding a phase)
    // Allocated on the first StartRoutine: most components never start one.
    std::unique_ptr<std::vector<std::shared_ptr<RoutineState>>> routines_;

public:
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }
    bool runnable() const { return onState_ && started_; }
    uint64_t sequence() const { return sequence_; }
    int cachedOrder() const { return order_; }
    bool destroyRequested() const { return destroyRequested_; }
    bool removed() const { return removed_; }
    // Used by the owning object's destructor: routines stop and every Ref turns empty.
    void MarkDestroyedForOwner();
};

namespace detail {
std::string Demangle(const char* mangled);
std::string UnqualifiedName(const std::string& name);
// The class name of T without namespace, computed once ("game::LevelManager" -> "LevelManager").
template <class T>
const char* ClassNameOf() {
    static const std::string name = UnqualifiedName(Demangle(typeid(T).name()));
    return name.c_str();
}
}  // namespace detail

// CRTP helper: gives a component its type name, default construction for cloning, field
// walking and the mask of the loop phases it overrides.
//   class Spinner : public ComponentT<Spinner> { public: void Update() override; ... };
//   class Fancy : public ComponentT<Fancy, Spinner> { ... };
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    const char* TypeName() const override { return StaticTypeName(); }
    static const char* StaticTypeName() { return detail::ClassNameOf<Derived>(); }
    std::unique_ptr<Component> CreateDefault() const override {
        if constexpr (std::is_abstract_v<Derived> || !std::is_default_constructible_v<Derived>)
            return nullptr;
        else
            return std::make_unique<Derived>();
    }
    void VisitFields(FieldVisitor& visitor) override {
        if constexpr (requires(Derived & d, FieldVisitor & v) { d.Fields(v); })
            static_cast<Derived*>(this)->Fields(visitor);
    }
    unsigned CallbackMask() const override {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>)
            mask |= kCallbackUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>)
            mask |= kCallbackFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>)
            mask |= kCallbackLateUpdate;
        return mask;
    }
    int ExecutionOrder() const override {
        if constexpr (requires { Derived::kExecutionOrder; })
            return Derived::kExecutionOrder;
        else
            return Base::ExecutionOrder();
    }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
}  // namespace engine
