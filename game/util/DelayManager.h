#pragma once
// DelayManager: makes delayers. Each is a new scene object named "Delayer : Pending" carrying a
// DelayAction (or a plain Delay) with the action and delay stored; nothing runs until Begin().
#include <functional>

#include "game/util/DelayAction.h"

namespace game {

class DelayManager {
public:
    DelayManager() = delete;
    // `action` is any callback without arguments (a game function or an engine one).
    static DelayAction* CreateDelayer(std::function<void()> action, float delay);
    static Delay* CreateDelayer(float delay);

    static constexpr const char* kDelayerName = "Delayer : Pending";
};

// The same, under the name callers of the publisher package use.
class ExtendedAction {
public:
    ExtendedAction() = delete;
    static DelayAction* Delay(std::function<void()> action, float delay) {
        return DelayManager::CreateDelayer(std::move(action), delay);
    }
};

}  // namespace game
