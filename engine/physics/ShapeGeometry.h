#pragma once
// Small geometry helpers shared by the collider shapes. Internal to the physics module.
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_detail {

constexpr float kPi = 3.14159265358979f;

inline Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// World box of a box with half extents h turned by rotation.
inline Bounds RotatedBox(const Vector3& position, const Quaternion& rotation, const Vector3& h) {
    Vector3 ax = Abs(rotation * Vector3(h.x, 0, 0)), ay = Abs(rotation * Vector3(0, h.y, 0)),
            az = Abs(rotation * Vector3(0, 0, h.z));
    return Bounds(position, (ax + ay + az) * 2.0f);
}

// Inertia of a unit mass spread evenly over a box of these full sizes, about its centre.
inline Vector3 BoxUnitInertia(const Vector3& full) {
    return Vector3(full.y * full.y + full.z * full.z, full.x * full.x + full.z * full.z,
                   full.x * full.x + full.y * full.y) /
           12.0f;
}

}  // namespace engine::physics_detail
