#pragma once
// Authored action lists: "when this happens, call these operations" (a rail's OnEnterEvent, a
// check point's EnterEvents, a button's click list). An authored entry names a target (an object
// or one of its components in the same file), an operation registered for the target's type (see
// ActionRegistry.h) and a constant argument. Code adds run-time listeners beside the entries.
//
// In a component:
//   ActionList OnEnterEvent;
//   template <class V> void Fields(V& v) { v("OnEnterEvent", OnEnterEvent); }
//   ... OnEnterEvent.Invoke();
// In a file (the argument is optional; its JSON type gives its kind):
//   "OnEnterEvent": [ {"target": "#knife", "component": "DrawKnife", "method": "SetFire", "arg": true},
//                     {"target": "Camera", "method": "LoadProfile", "arg": {"asset": "Camera/cam_dig"}},
//                     {"target": "#door", "method": "SetActive", "arg": false} ]
// "component" is optional: without it the operation is looked up on the object itself
// (SetActive) and then on its components in order. An argument {"ref": "#id"} is a reference to
// an object of the same file.
//
// Invoke runs the authored entries in list order, then the listeners in the order added, all
// synchronously. Entries whose target was destroyed are skipped. Copies (clones, instantiation)
// copy the entries only: listeners are run-time state and stay with the original.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ActionArgKind : uint8_t { None, Bool, Int, Float, String, Object, Asset };

struct ActionArg {
    ActionArgKind kind = ActionArgKind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Ref<Object> objectValue;             // an object or component of the same file
    std::shared_ptr<Object> assetValue;  // a data asset or template, by resource path
};

struct ActionEntry {
    // The component that carries the operation, or the object itself for object operations.
    Ref<Object> target;
    std::string method;
    ActionArg arg;
};

class ActionListBase {
public:
    std::vector<ActionEntry> entries;

    // Calls every entry whose target is alive, in order. An entry whose operation no longer
    // matches its target logs an error and is skipped.
    void InvokeEntries() const;
};

template <class... Args>
class ActionListT : public ActionListBase {
public:
    ActionListT() = default;
    ActionListT(const ActionListT& other) : ActionListBase(other) {}
    ActionListT& operator=(const ActionListT& other) {
        entries = other.entries;
        return *this;
    }

    // Authored entries first (they take no run-time arguments), then the listeners with args.
    void Invoke(Args... args) const {
        InvokeEntries();
        listeners_.Invoke(args...);
    }

    // Run-time listeners. The token removes the listener when dropped (or on Unsubscribe()).
    [[nodiscard]] Subscription AddListener(std::function<void(Args...)> handler) {
        return listeners_.Subscribe(std::move(handler));
    }
    // Owner-keyed form for components that add and remove the same handler.
    void AddListener(const void* owner, std::function<void(Args...)> handler) {
        listeners_.Add(owner, std::move(handler));
    }
    void RemoveListener(const void* owner) { listeners_.RemoveLast(owner); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.count(); }

private:
    Event<Args...> listeners_;
};

using ActionList = ActionListT<>;

}  // namespace engine
