#pragma once
// Button: a Selectable that clicks. A click (pointer released over the button that took the
// press, see EventSystem.h) runs the authored action list, then onClick, while the button is
// active, enabled and interactable.
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
    }

    Event<> onClick;
    // The authored click list (target, operation, argument entries), bound by the template
    // loader; runs before onClick.
    std::function<void()> clickActions;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks in code, with the same checks.
    void Press();
};

}  // namespace engine
