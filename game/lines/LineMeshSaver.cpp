/*
 * Registers the marker component, which has no behaviour of its own.
 */
#include "game/lines/LineMeshSaver.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(LineMeshSaver);

}  // namespace game
