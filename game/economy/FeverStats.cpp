#include "game/economy/FeverStats.h"

namespace game {

int FeverStats::feversStarted = 0;

}  // namespace game
