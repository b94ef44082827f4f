/*
 * Registers the start joint marker, which has no behaviour itself.
 */
#include "game/track/StartTag.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {
REGISTER_COMPONENT(StartTag);
}  // namespace game
