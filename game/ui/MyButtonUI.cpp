/*
 * Moves a button towards its shadow while pressed. The position stored in Awake is both start and
 * return point, so repeated presses do not add up.
 */
#include "game/ui/MyButtonUI.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(MyButtonUI);

void MyButtonUI::Awake() {
    Button::Awake();
    initPosition = transform()->localPosition();
    if (Transform* parent = transform()->parent(); parent && parent->childCount() > 0)
        shadow = parent->GetChild(0);
}

void MyButtonUI::OnPointerDown(PointerEventData& data) {
    Button::OnPointerDown(data);
    // A button that is itself the first child stays put. Otherwise, from y 10 over a shadow at y 0
    // it sinks to y 4.
    if (shadow && shadow.get() != transform())
        transform()->SetLocalPosition(Vector3::Lerp(initPosition, shadow->localPosition(), 0.6f));
}

void MyButtonUI::OnPointerUp(PointerEventData& data) {
    Button::OnPointerUp(data);
    transform()->SetLocalPosition(initPosition);
}

}  // namespace game
