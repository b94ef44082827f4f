#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Ref<Button> self(this);
    if (clickActions) clickActions();
    if (self) onClick.Invoke();
}

}  // namespace engine
