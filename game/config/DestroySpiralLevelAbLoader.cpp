/*
 * Passes this object's level names to LevelListAbLoader when the DestroySpiral switch is on; the
 * class name goes along for the error log.
 */
#include "game/config/DestroySpiralLevelAbLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/LevelListAbLoader.h"
#include "game/config/RemoteConfigLoader.h"

namespace game {

REGISTER_COMPONENT(DestroySpiralLevelAbLoader);

void DestroySpiralLevelAbLoader::Awake() {
    if (RemoteConfigLoader::LevelDesignConfig.DestroySpiral)
        LevelListAbLoader::Apply(gameObject(), "DestroySpiralLevelAbLoader", levels, proceduralLevel);
}

}  // namespace game
