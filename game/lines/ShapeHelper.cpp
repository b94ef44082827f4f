/*
 * Registers ShapeHelper as a component type through the engine's registry macro.
 */
#include "game/lines/ShapeHelper.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(ShapeHelper);

}  // namespace game
