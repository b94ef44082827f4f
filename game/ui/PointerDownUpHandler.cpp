/*
 * Runs a coroutine for the length of a hold: a press starts it, and release and exit both end it
 * through Stop.
 */
#include "game/ui/PointerDownUpHandler.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(PointerDownUpHandler);

void PointerDownUpHandler::OnPointerDown(PointerEventData&) {
    if (!_button || !_button->IsInteractable()) return;
    // Ends a hold still running, so a second press without a release does not leave two loops.
    StopRoutine(m_Hold);
    m_Hold = StartRoutine(WhilePressed());
    onPointerDown.Invoke();
}

void PointerDownUpHandler::OnPointerUp(PointerEventData&) {
    Stop();
}

void PointerDownUpHandler::OnPointerExit(PointerEventData&) {
    Stop();
}

void PointerDownUpHandler::Stop() {
    StopRoutine(m_Hold);
    onPointerUp.Invoke();
}

Routine PointerDownUpHandler::WhilePressed() {
    // Has no exit of its own; it runs until the routine is stopped from outside.
    while (true) {
        whilePointerPressed.Invoke();
        co_await NextFrame();
    }
}

}  // namespace game
