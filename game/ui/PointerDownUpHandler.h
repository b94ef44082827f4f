#pragma once
// A press-and-hold relay: while its button is interactable, a press raises onPointerDown and then
// whilePointerPressed on every frame until the pointer is released or leaves the object, which
// raises onPointerUp.
#include "engine/assets/ActionList.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "game/util/GameCommon.h"

namespace game {

class PointerDownUpHandler : public ComponentT<PointerDownUpHandler>,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("onPointerDown", onPointerDown);
        v("onPointerUp", onPointerUp);
        v("whilePointerPressed", whilePointerPressed);
    }
    ActionList onPointerDown;
    ActionList onPointerUp;
    ActionList whilePointerPressed;

    void Awake() override { _button = GetComponent<Button>(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData&) override {}
    void OnPointerExit(PointerEventData& data) override;

    bool holding() const { return m_Hold.running(); }

private:
    Routine WhilePressed();
    void Stop();

    Ref<Button> _button;
    RoutineHandle m_Hold;
};

}  // namespace game
