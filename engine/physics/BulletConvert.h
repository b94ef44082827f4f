#pragma once
// Conversions between the engine's maths types and Bullet's. Internal to the physics module.
// Both sides use the same component formulas for rotations and cross products, so values map
// one to one (our left-handed reading of the axes does not change any number).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
// A zero or unnormalized quaternion becomes a unit one (zero reads as identity).
inline btQuaternion ToBt(const Quaternion& q) {
    Quaternion n = Quaternion::Normalize(q);
    return btQuaternion(n.x, n.y, n.z, n.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Tags in Bullet user indices telling our objects and shapes from anyone else's.
constexpr int kTagColliderObject = 0x4B460001;  // userPointer: Collider*
constexpr int kTagBodyObject = 0x4B460002;      // userPointer: Rigidbody*
constexpr int kTagColliderShape = 0x4B460003;   // userPointer: Collider*

}  // namespace engine::physics_detail
