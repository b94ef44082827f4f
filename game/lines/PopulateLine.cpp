/*
 * Registers the component type; its whole behaviour is in the header.
 */
#include "game/lines/PopulateLine.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(PopulateLine);

}  // namespace game
