/*
 * Gives each delayer an object of its own, stores its settings and returns it still waiting, so
 * the caller can subscribe and configure it before Begin.
 */
#include "game/util/DelayManager.h"

namespace game {

DelayAction* DelayManager::CreateDelayer(std::function<void()> action, float delay) {
    auto* delayer = GameObject::Create(kDelayerName)->AddComponent<DelayAction>();
    delayer->SetAction(std::move(action)).SetDelay(delay);
    return delayer;
}

Delay* DelayManager::CreateDelayer(float delay) {
    auto* delayer = GameObject::Create(kDelayerName)->AddComponent<Delay>();
    delayer->SetDelay(delay);
    return delayer;
}

}  // namespace game
