#pragma once
// EventSystem: turns the primary pointer into pointer events, once a frame in the PreUpdate
// pass (see UiSystem.h), so handlers run before any Update of the same frame.
//
// Raycast: root canvases from the highest sorting order down, and in each the graphics from the
// last drawn to the first; a graphic is hit when it is a raycast target, its canvas groups
// allow raycasts, the point lies inside every RectMask2D above it and inside its rectangle.
// Only the topmost hit receives events (and passes them up its hierarchy).
//
// Per frame, in this order: press (enter, then down; the press goes to the first down handler
// up from the hit, else the first click handler), drag (begin once the pointer moved more than
// dragThreshold pixels from the press, unless the drag handler cleared useDragThreshold; a
// press held by another object than the drag gets its up event when the drag begins and no
// click), release (up; click when released over the object that took the press; end drag),
// then enter / exit against what the pointer is over now (nothing once a touch lifted).
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UiSystem;
class UiInput;

class EventSystem {
public:
    // The running interface's event system (created with it), or nullptr.
    static EventSystem* current();

    float dragThreshold = 10.0f;  // pixels

    // Every hit under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // True when the pointer was over an interface graphic in this frame's pass.
    bool IsPointerOverGameObject() const { return data_.pointerCurrentRaycast.isValid(); }
    const PointerEventData& pointerData() const { return data_; }

    void Process(UiSystem& ui, UiInput& input);

    // Delivery helpers. GetEventHandler: the first object from root upward with an active,
    // enabled component implementing H. Execute: calls f on every such component of target;
    // returns whether there was one.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root);
    template <class H, class F>
    static bool Execute(GameObject* target, F&& f);
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& f) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, f);
        return handler;
    }

private:
    void ProcessPress(GameObject* current);
    void ProcessDrag();
    void ProcessRelease(GameObject* current);
    void HandleEnterExit(GameObject* newEnter);

    PointerEventData data_;
    bool hasPosition_ = false;
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o; o = o->parentObject())
        for (auto* h : o->GetComponents<H>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return o;
    return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* target, F&& f) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (auto* h : target->GetComponents<H>())
        if (auto* c = dynamic_cast<Component*>(h)) handlers.emplace_back(c);
    bool any = false;
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        f(*dynamic_cast<H*>(c));
    }
    return any;
}

}  // namespace engine
