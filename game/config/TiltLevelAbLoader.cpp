/*
 * Passes this object's level names to LevelListAbLoader when the TiltSpiralsLevels switch is on,
 * and otherwise does nothing.
 */
#include "game/config/TiltLevelAbLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/LevelListAbLoader.h"
#include "game/config/RemoteConfigLoader.h"

namespace game {

REGISTER_COMPONENT(TiltLevelAbLoader);

void TiltLevelAbLoader::Awake() {
    if (RemoteConfigLoader::LevelDesignConfig.TiltSpiralsLevels)
        LevelListAbLoader::Apply(gameObject(), "TiltLevelAbLoader", levels, proceduralLevel);
}

}  // namespace game
