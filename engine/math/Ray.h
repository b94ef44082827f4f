#pragma once
// A half-line in world space: an origin and a unit direction. The constructor normalizes the
// direction; a zero direction stays zero, and casts along it hit nothing. Plain value type.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    // The point distance scene units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
