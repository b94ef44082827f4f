#include "game/carving/BrokenSpiral.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(BrokenSpiral);

}  // namespace game
