/*
 * Registers the WoodChipsFxParameters component type; the spiral holders do the placing.
 */
#include "game/carving/WoodChipsFxParameters.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(WoodChipsFxParameters);

}  // namespace game
