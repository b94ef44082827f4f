/*
 * Resets the level with false, the case without a revive, then switches to the START menu; a step
 * whose manager does not exist is skipped.
 */
#include "game/ui/RestartButton.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"

namespace game {

REGISTER_COMPONENT(RestartButton);
REGISTER_ACTION(RestartButton, "Restart", &RestartButton::Restart);

void RestartButton::Restart() {
    if (LevelManager::instance) LevelManager::instance->ResetLevel(false);
    if (MenuManager::instance) MenuManager::instance->ChangeMenu(MenuType::START);
}

}  // namespace game
