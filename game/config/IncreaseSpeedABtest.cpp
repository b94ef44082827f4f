/*
 * Raises the target speed of one rail, once, on Start.
 */
#include "game/config/IncreaseSpeedABtest.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/track/LineSpeedControler.h"

namespace game {

REGISTER_COMPONENT(IncreaseSpeedABtest);

void IncreaseSpeedABtest::Start() {
    if (!RemoteConfigLoader::GameplayConfig.IncreaseDrawknifeSpeed) return;
    LineSpeedControler* controller = GetComponent<LineSpeedControler>();
    // The comparison is exact: with the defaults, 12 becomes 15 while 12.5 stays as it is.
    if (controller && controller->targetSpeed == speedToReplace) controller->targetSpeed = newSpeed;
}

}  // namespace game
