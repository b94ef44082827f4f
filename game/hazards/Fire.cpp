/*
 * Registers the component, whose behaviour is all in its header.
 */
#include "game/hazards/Fire.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(Fire);

}  // namespace game
