#pragma once
// Button: a Selectable that clicks. A click (pointer released over the button that took the
// press, see EventSystem.h) invokes onClick while the button is active, enabled and
// interactable: its authored entries (target, operation, argument; see ActionList.h) in order,
// then the listeners code added.
#include "engine/assets/ActionList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("onClick", onClick);
    }

    ActionList onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks in code, with the same checks.
    void Press();
};

}  // namespace engine
