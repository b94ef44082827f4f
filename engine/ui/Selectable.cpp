/*
 * Turns pointer flags, the interactable flag and canvas groups into a single selection state and
 * tints the target graphic to match. The handlers record what happened and leave the decision to
 * EvaluateState, which picks the state by priority and starts a fade when it differs from the one
 * last shown. OnEnable applies the tint at once, while later changes fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    EvaluateState(true);
}

void Selectable::OnDisable() {
    // No exit or release may reach a disabled control, so both flags are dropped here; otherwise
    // it could come back looking pressed.
    pointerInside_ = false;
    pointerDown_ = false;
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->CrossFadeColor(Color::white, 0.0f);
    // The tint has just gone back to white, so the next OnEnable must apply its colour even when
    // the state has not changed.
    shown_ = false;
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    EvaluateState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsInteractable()) pointerDown_ = true;
    EvaluateState(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Cleared even when not interactable, so a control disabled in mid-press does not keep the
    // flag.
    pointerDown_ = false;
    EvaluateState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateState(false);
}

void Selectable::EvaluateState(bool instant) {
    SelectionState s = SelectionState::Normal;
    if (!IsInteractable())
        s = SelectionState::Disabled;
    else if (pointerDown_ && pointerInside_)
        s = SelectionState::Pressed;
    else if (pointerInside_)
        s = SelectionState::Highlighted;
    // LateUpdate comes here each frame; without this return the fade would restart every time.
    if (s == state_ && shown_) return;
    state_ = s;
    shown_ = true;
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        default:
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
}

}  // namespace engine
