#pragma once
// SphereCollider: a sphere of radius (object units) centred at center (object space). Under
// non-uniform scale the radius follows the largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentT<SphereCollider, Collider> {
public:
    template <class V>
    void Fields(V& v) {
        ColliderFields(v);
        v("center", center_);
        v("radius", radius_);
    }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    Vector3 ShapeOrigin() const override { return center_; }
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation,
                       const Vector3& scale) const override;
    Vector3 ShapeClosestPoint(const Vector3& p, const Vector3& scale) const override;
    MassShape ShapeMass(const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;

    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
