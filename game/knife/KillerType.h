#pragma once
// The kinds of things that kill: hazards name theirs when they ask a killable to die, and a
// killable lists the kinds it may die of.
#include "engine/assets/FieldVisitor.h"

namespace game {

enum class KillerType : int {
    BROKEN_SPIRAL = 0,
    DRAW_KNIFE = 1,
    CIRCULAR_BLADE = 2,
    WATER = 3,
    IRON_TRUNK = 4,
    WALL = 5,
    FIRE = 6,
};
KNIFE_ENUM_NAMES(KillerType, BROKEN_SPIRAL, DRAW_KNIFE, CIRCULAR_BLADE, WATER, IRON_TRUNK, WALL, FIRE);

}  // namespace game
