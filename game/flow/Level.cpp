#include "game/flow/Level.h"

namespace game {

REGISTER_DATA_ASSET(Level);

}  // namespace game
