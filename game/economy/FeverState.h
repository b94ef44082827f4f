#pragma once
// The states of the stepped fever (Fever).
#include <cstdint>

#include "engine/assets/FieldVisitor.h"

namespace game {

enum class FeverState : std::int32_t {
    Available = 0,   // nothing going on
    Increase = 1,    // digging: the gauge fills on every tick
    Momentum = 2,    // released: the gauge holds until the decrease starts
    Decrease = 3,    // the gauge drains
    InProgress = 4,  // the fever runs (gauge full, reward section inserted)
    Forbidden = 5,   // on the loot-box finish line: nothing ticks
    Completed = 6,   // the reward section's end was passed: reset at the next tick
};
KNIFE_ENUM_NAMES(FeverState, Available, Increase, Momentum, Decrease, InProgress, Forbidden, Completed);

}  // namespace game
