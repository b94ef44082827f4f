#include "game/flow/LevelManager.h"

namespace game {

LevelManager* LevelManager::instance = nullptr;

void LevelManager::Awake() {
    instance = this;
}

void LevelManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
