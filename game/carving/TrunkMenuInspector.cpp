/*
 * Registers the TrunkMenuInspector component type; this is its only code.
 */
#include "game/carving/TrunkMenuInspector.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(TrunkMenuInspector);

}  // namespace game
