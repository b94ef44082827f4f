/*
 * Registers the water height marker, which has no behaviour itself.
 */
#include "game/track/WaterTag.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {
REGISTER_COMPONENT(WaterTag);
}  // namespace game
