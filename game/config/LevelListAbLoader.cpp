/*
 * Writes one loader's level names over those held by the level manager on the same object.
 */
#include "game/config/LevelListAbLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/LevelManager.h"

namespace game {

void LevelListAbLoader::Apply(engine::GameObject* owner, const char* loaderName,
                              const std::vector<std::string>& levels, const std::string& proceduralLevel) {
    LevelManager* manager = owner ? owner->GetComponent<LevelManager>() : nullptr;
    if (!manager) {
        engine::Log::Error(loaderName, ": no LevelManager on its object \"", owner ? owner->name() : "",
                           "\"; the level list stays as it is");
        return;
    }
    // Both values are overwritten without a check, so an empty list also replaces the manager's
    // own. Only names are stored; no level is loaded here.
    manager->levels = levels;
    manager->proceduralLevelname = proceduralLevel;
}

}  // namespace game
