#pragma once
// Where the near-miss reward stands: counting collections, waiting for the knife to reach the
// inserted reward sections (markers hidden), or riding them.
#include "engine/assets/FieldVisitor.h"

namespace game {

enum class NearMissState : int {
    Collecting = 0,
    WaitingForReward = 1,
    Rewarding = 2,
};
KNIFE_ENUM_NAMES(NearMissState, Collecting, WaitingForReward, Rewarding);

}  // namespace game
