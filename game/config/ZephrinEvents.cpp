/*
 * Follows screen changes from Start to OnDestroy, turns each new screen into a placement name and
 * passes the non-empty names on to the publisher layer.
 */
#include "game/config/ZephrinEvents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/Zephrin.h"

namespace game {

REGISTER_COMPONENT(ZephrinEvents);

std::string ZephrinEvents::PlacementFor(MenuType menu) {
    switch (menu) {
        case MenuType::START:
            return "Start Bonus";
        case MenuType::GAME_OVER_AB1:
            return "Revive";
        case MenuType::GAME_WON_BONUS:
            return "Multiplier";
        default:
            return {};
    }
}

void ZephrinEvents::Start() {
    // This is tried once: without a menu manager at this moment the component stays silent for its
    // whole life.
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
}

void ZephrinEvents::OnDestroy() {
    m_MenuChange.Unsubscribe();
}

void ZephrinEvents::OnMenuChange(MenuType _NewMenu, MenuType) {
    const std::string placement = PlacementFor(_NewMenu);
    // An empty name marks a screen without a report, so a new reporting screen only needs a case
    // in PlacementFor.
    if (placement.empty()) return;
    Zephrin::OnRewardedVideoButtonShown(placement);
    if (showLog) Log::Error("OnRewardedVideoButtonShown : ", placement);
}

}  // namespace game
