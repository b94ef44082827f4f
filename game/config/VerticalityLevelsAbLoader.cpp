/*
 * Hands this object's level lists to LevelListAbLoader::Apply at creation when the
 * VerticalityLevels switch is on, and otherwise does nothing at all.
 */
#include "game/config/VerticalityLevelsAbLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/LevelListAbLoader.h"
#include "game/config/RemoteConfigLoader.h"

namespace game {

REGISTER_COMPONENT(VerticalityLevelsAbLoader);

void VerticalityLevelsAbLoader::Awake() {
    if (RemoteConfigLoader::LevelDesignConfig.VerticalityLevels)
        LevelListAbLoader::Apply(gameObject(), "VerticalityLevelsAbLoader", levels, proceduralLevel);
}

}  // namespace game
