/*
 * Answers the base collider's questions about a box: collision shape, world bounds, nearest point
 * and mass. All four start from the same scaled half extents, so they agree on the geometry, while
 * the setters only store a value and flag the shape for rebuilding.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

using namespace physics_detail;

namespace {
// Bullet keeps a box's margin inside its extents; thin boxes get a thinner margin.
constexpr float kBoxMargin = 0.04f;
}  // namespace

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    MarkShapeDirty();
}

Vector3 BoxCollider::HalfExtents(const Vector3& scale) const {
    // Abs makes a negative size or mirrored scale harmless: size 2 at scale -3 gives half extent
    // 3.
    return Abs(Vector3::Scale(size_, scale)) * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 h = HalfExtents(scale);
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // With a thinnest half extent of 0.02 the margin is 0.01 instead of 0.04.
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
    return box;
}

Bounds BoxCollider::ShapeBounds(const Vector3& position, const Quaternion& rotation,
                                const Vector3& scale) const {
    return RotatedBox(position, rotation, HalfExtents(scale));
}

Vector3 BoxCollider::ShapeClosestPoint(const Vector3& p, const Vector3& scale) const {
    Vector3 h = HalfExtents(scale);
    // An inside point comes back unchanged, which Collider::Raycast relies on.
    return Vector3::Min(Vector3::Max(p, -h), h);
}

Collider::MassShape BoxCollider::ShapeMass(const Vector3& scale) const {
    Vector3 full = HalfExtents(scale) * 2.0f;
    return {full.x * full.y * full.z, Vector3::zero, BoxUnitInertia(full)};
}

}  // namespace engine
