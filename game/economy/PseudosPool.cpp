#include "game/economy/PseudosPool.h"

namespace game {

REGISTER_DATA_ASSET(PseudosPool);

}  // namespace game
