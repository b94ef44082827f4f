#pragma once
// A button with a pressed look: it sits over a shadow (the first child of its parent) and sinks
// 60 % of the way onto it while pressed, then comes back up on release. The button's own press
// handling runs first.
#include "engine/ui/Button.h"
#include "game/util/GameCommon.h"

namespace game {

class MyButtonUI : public ComponentT<MyButtonUI, Button> {
public:
    Ref<Transform> shadow;  // the first child of the parent, found at creation
    Vector3 initPosition;   // the local position at creation

    void Awake() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
};

}  // namespace game
