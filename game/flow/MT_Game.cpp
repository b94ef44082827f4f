/*
 * Asks the level manager on every call and falls back to GAME without one.
 */
#include "game/flow/MT_Game.h"

#include "game/flow/LevelManager.h"

namespace game {

MenuType MT_Game::Type() const {
    LevelManager* levels = LevelManager::instance;
    return levels && levels->isBonusLevel() ? MenuType::GAME_BONUS : MenuType::GAME;
}

}  // namespace game
