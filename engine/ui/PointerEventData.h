#pragma once
// What pointer handlers receive: the primary pointer's position and motion (screen pixels,
// origin bottom-left), the raycast hits at press time and now, and the objects the event system
// tracks for this pointer. Object fields are weak references: they read as empty once the
// object is destroyed.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    // Topmost is 0; each graphic below counts one more.
    int index = -1;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    Vector2 position;
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the pointer went down
    PointerButton button = PointerButton::Left;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;     // the object the pointer is over (deepest)
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at press time
    Ref<GameObject> pointerDrag;      // the object that gets the drag events
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;

    bool dragging = false;
    bool eligibleForClick = false;
    // Cleared by an IInitializePotentialDragHandler to start dragging on the first movement.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
