#pragma once
// ColliderType: the collider a broken spiral gets. AUTO picks one from how far the shaving had
// curled (a box for a flat strip, a convex hull for a half roll, a cylinder for a full roll);
// DISABLE gives none.
#include "engine/assets/FieldVisitor.h"

namespace game {

enum class ColliderType : int {
    AUTO = 0,
    MESH = 1,
    BOX = 2,
    CYLINDER = 3,
    DISABLE = 4,
};
KNIFE_ENUM_NAMES(ColliderType, AUTO, MESH, BOX, CYLINDER, DISABLE);

}  // namespace game
