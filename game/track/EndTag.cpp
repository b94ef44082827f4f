/*
 * Registers the joint marker, which has no behaviour of its own.
 */
#include "game/track/EndTag.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {
REGISTER_COMPONENT(EndTag);
}  // namespace game
