/*
 * Derives a capsule's collision shape, bounds, nearest point and mass from two numbers: the scaled
 * radius and half the distance between the cap centres. Dimensions computes that pair afresh for
 * each request and Axis gives the local direction, so the queries and the Bullet shape agree. The
 * setters store a value and flag the shape for rebuilding.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

using namespace physics_detail;

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

Vector3 CapsuleCollider::Axis() const {
    Vector3 a;
    // Clamped again on reading because Fields exposes direction_ without passing through
    // SetDirection.
    a[std::clamp(direction_, 0, 2)] = 1.0f;
    return a;
}

void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfSegment) const {
    int d = std::clamp(direction_, 0, 2);
    Vector3 s = Abs(scale);
    // The modulo picks the two other axes: for d = 2 they are 0 and 1.
    float across = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
    radius = std::fabs(radius_) * across;
    // Radius 0.5, height 2, direction y and scale (1, 3, 2) give radius 1 and half segment 3 - 1 =
    // 2. The floor at 0 turns a too short capsule into a sphere.
    halfSegment = std::max(0.0f, std::fabs(height_) * s[d] * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r, half;
    Dimensions(scale, r, half);
    switch (std::clamp(direction_, 0, 2)) {
        case 0:
            // Bullet's height is the distance between cap centres, without the caps.
            return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        default:
            return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
}

Bounds CapsuleCollider::ShapeBounds(const Vector3& position, const Quaternion& rotation,
                                    const Vector3& scale) const {
    float r, half;
    Dimensions(scale, r, half);
    // The capsule is symmetric, so the absolute value of one rotated tip covers both ends.
    Vector3 tip = Abs(rotation * (Axis() * half));
    return Bounds(position, (tip + Vector3(r, r, r)) * 2.0f);
}

Vector3 CapsuleCollider::ShapeClosestPoint(const Vector3& p, const Vector3& scale) const {
    float r, half;
    Dimensions(scale, r, half);
    Vector3 axis = Axis();
    Vector3 onSegment = axis * std::clamp(Vector3::Dot(p, axis), -half, half);
    Vector3 away = p - onSegment;
    float d = away.magnitude();
    // The d <= r case also keeps a point on the axis, where d is 0, away from the division.
    return d <= r ? p : onSegment + away * (r / d);
}

Collider::MassShape CapsuleCollider::ShapeMass(const Vector3& scale) const {
    float r, half;
    Dimensions(scale, r, half);
    // Radius 0.5 and half segment 0.5 along y give a box of (1, 2, 1).
    Vector3 full = Vector3::one * (2 * r) + Axis() * (2 * half);
    // Inertia of the enclosing box, as Bullet itself uses for capsules.
    return {kPi * r * r * (2 * half) + 4.0f / 3.0f * kPi * r * r * r, Vector3::zero, BoxUnitInertia(full)};
}

}  // namespace engine
