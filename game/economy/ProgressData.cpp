/*
 * Registers the three progress asset types under their class names.
 */
#include "game/economy/ProgressData.h"

namespace game {

REGISTER_DATA_ASSET(ProgressData);
REGISTER_DATA_ASSET(ProgressRewardData);
REGISTER_DATA_ASSET(ProgressDatas);

}  // namespace game
