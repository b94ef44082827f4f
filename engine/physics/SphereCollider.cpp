/*
 * Derives the Bullet shape, the world box, the closest point and the mass figures of a sphere from
 * one scaled radius, so collision and queries agree on its size. The setters only store a value
 * and mark the shape dirty.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

using namespace physics_detail;

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
    Vector3 s = Abs(scale);
    // The absolute values keep the result at zero or above for a negative radius or a mirrored
    // axis: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return std::fabs(radius_) * std::max({s.x, s.y, s.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Bounds SphereCollider::ShapeBounds(const Vector3& position, const Quaternion&, const Vector3& scale) const {
    float r = ScaledRadius(scale);
    return Bounds(position, Vector3(r, r, r) * 2.0f);
}

Vector3 SphereCollider::ShapeClosestPoint(const Vector3& p, const Vector3& scale) const {
    float r = ScaledRadius(scale);
    float d = p.magnitude();
    // A point inside or on the sphere comes back unchanged, which also keeps a zero distance out
    // of the division.
    return d <= r ? p : p * (r / d);
}

Collider::MassShape SphereCollider::ShapeMass(const Vector3& scale) const {
    float r = ScaledRadius(scale);
    return {4.0f / 3.0f * kPi * r * r * r, Vector3::zero, Vector3::one * (0.4f * r * r)};
}

}  // namespace engine
