#pragma once
// A half-line in world space: origin plus a unit direction. Cameras make them from screen points;
// ray casts consume them. Value type.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3(0.0f, 0.0f, 1.0f);

    constexpr Ray() = default;
    // The direction is normalized here so every consumer can rely on unit length.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
