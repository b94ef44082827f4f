#pragma once
// The knife's effects and the outline they wrap.
#include <cstdint>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Vector2.h"

namespace game {

enum class FxTypes : int32_t { None = 0, Fire = 1, Smoke = 2, Rainbow = 3 };
KNIFE_ENUM_NAMES(FxTypes, None, Fire, Smoke, Rainbow);

// The knife's cross-section outline as the effects follow it: the unit outline (as the knife's
// OnShapeUpdate gives it) and the fire radius the knife last set (kept, not used for placing).
struct FxShape {
    std::vector<engine::Vector2> CurrentShape;
    float Scale = 0.0f;
};

}  // namespace game
