#include "game/util/DelayAction.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(DelayAction);

DelayAction& DelayAction::SetAction(std::function<void()> action) {
    m_Action = std::move(action);
    return *this;
}

void DelayAction::TimeOut() {
    OnDelayCompleted.Invoke();
    OnActionStart.Invoke();
    // The action may end the scene this delayer lives in; keep what runs after it to members
    // that are still ours (the object is only destroyed at the end of the frame).
    if (m_Action) m_Action();
    OnActionCompleted.Invoke();
    Finish();
}

}  // namespace game
