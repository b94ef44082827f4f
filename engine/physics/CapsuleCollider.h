#pragma once
// CapsuleCollider: a capsule along a local axis (direction 0 = x, 1 = y, 2 = z) centred at
// center. height is the full length including both caps (object units); a height below twice
// the radius makes a sphere. Scale: the length follows the axis' scale, the radius the larger of
// the two other axes.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public ComponentT<CapsuleCollider, Collider> {
public:
    template <class V>
    void Fields(V& v) {
        ColliderFields(v);
        v("center", center_);
        v("radius", radius_);
        v("height", height_);
        v("direction", direction_);
    }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    Vector3 ShapeOrigin() const override { return center_; }
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation,
                       const Vector3& scale) const override;
    Vector3 ShapeClosestPoint(const Vector3& p, const Vector3& scale) const override;
    MassShape ShapeMass(const Vector3& scale) const override;

private:
    // Scaled radius and half length of the segment between the cap centres.
    void Dimensions(const Vector3& scale, float& radius, float& halfSegment) const;
    Vector3 Axis() const;

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
