#pragma once
// Shape: the named cross-sections of lines and of the knife's ring. The values are stored in
// authored data, so they never change.
#include <cstdint>

#include "engine/assets/FieldVisitor.h"

namespace game {

enum class Shape : int32_t {
    NONE = 0,
    AUTO = 1,  // the knife takes the rail's own cross-section
    CIRCLE = 2,
    ELLIPSE = 3,
    SQUARE = 4,
    RECTANGLE = 5,
    TRIANGLE = 6,
    STAR = 7,
    CROSS = 8,  // no polygon
    HEART = 9,  // no polygon
    INGOT = 10,
};

KNIFE_ENUM_NAMES(Shape, NONE, AUTO, CIRCLE, ELLIPSE, SQUARE, RECTANGLE, TRIANGLE, STAR, CROSS, HEART, INGOT);

}  // namespace game
