#pragma once
// DelayAction: a delayer that runs an action when its delay is up. Its time-out step raises, in
// order, OnDelayCompleted, OnActionStart, runs the action, raises OnActionCompleted (each only
// when set), then destroys the delayer's object. Defaults: reports every 1 s, unscaled time,
// waiting for Begin().
#include <functional>

#include "game/util/Delay.h"

namespace game {

class DelayAction : public ComponentT<DelayAction, Delay> {
public:
    Event<> OnActionStart;
    Event<> OnActionCompleted;

    DelayAction& SetAction(std::function<void()> action);
    DelayAction& SetDelay(float seconds) {
        Delay::SetDelay(seconds);
        return *this;
    }
    const std::function<void()>& action() const { return m_Action; }

protected:
    void TimeOut() override;

private:
    std::function<void()> m_Action;
};

}  // namespace game
