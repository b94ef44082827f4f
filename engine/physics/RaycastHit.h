#pragma once
// Where a ray met a collider (Collider::Raycast, Physics::Raycast).
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;       // world position of the hit
    Vector3 normal;      // unit surface normal at the hit, facing the ray's origin side
    float distance = 0;  // from the ray's origin, scene units
    Collider* collider = nullptr;

    // The hit collider's body, or none.
    Rigidbody* rigidbody() const;
};

}  // namespace engine
