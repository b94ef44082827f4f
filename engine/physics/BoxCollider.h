/*
 * Stores a box's unscaled centre and size and supplies the geometry overrides through which the
 * base collider builds, places and queries it.
 */
#pragma once
// BoxCollider: a box of size (object units, before scale) centred at center (object space).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentT<BoxCollider, Collider> {
public:
    template <class V>
    void Fields(V& v) {
        // The visitor gets the members themselves, not the setters, so a visit does not mark the
        // shape dirty.
        ColliderFields(v);
        v("center", center_);
        v("size", size_);
    }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    // The base class scales and rotates this offset into the pose, so the other overrides work
    // around a zero origin.
    Vector3 ShapeOrigin() const override { return center_; }
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation,
                       const Vector3& scale) const override;
    Vector3 ShapeClosestPoint(const Vector3& p, const Vector3& scale) const override;
    MassShape ShapeMass(const Vector3& scale) const override;

private:
    Vector3 HalfExtents(const Vector3& scale) const;

    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
