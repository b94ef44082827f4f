/*
 * Ties a collider to the physics world and answers geometric queries from the object's current
 * transform. Enabling registers it, disabling or destroying it unregisters it, and shape edits in
 * between only raise dirty flags. Queries share one path: compose the world pose, reject unusable
 * scale or non-finite values, then let the subclass work in shape space, with scale already
 * applied to its dimensions.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {
// Below this on any axis a shape is too thin to collide robustly; the collider waits.
constexpr float kMinScale = 1e-4f;
// Rays are clipped here so Bullet's single-precision sweep stays accurate.
constexpr float kMaxRayLength = 1e6f;
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // Covers destruction while still registered, which would leave the world holding a dangling
    // pointer.
    if (world_) world_->UnregisterCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Solid and trigger colliders have different modes on a body, so the owner link is flagged as
    // well as the shape.
    ownerDirty_ = true;
    MarkShapeDirty();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
}

void Collider::MarkShapeDirty() {
    // The world's sync at the start of the next step picks the flag up.
    shapeDirty_ = true;
}

void Collider::OnEnable() {
    Runtime::Current().Service<PhysicsWorld>().RegisterCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->UnregisterCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Searches afresh instead of reading owner_, so the answer is current between steps. A
    // disabled body is passed over and the search goes on to the parents.
    for (GameObject* o = gameObject(); o; o = o->parentObject()) {
        for (auto* body : o->GetComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::ShapeWorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Transform* t = transform();
    scale = t->lossyScale();
    rotation = Quaternion::Normalize(t->rotation());
    // Scale, then rotate, then translate: an origin of (1, 0, 0) at scale 2 with a half turn about
    // y lands at (-2, 0, 0) from the object.
    position = t->position() + rotation * Vector3::Scale(ShapeOrigin(), scale);
}

bool Collider::Usable(const Vector3& scale) const {
    // NaN would slip past the < comparison, hence the separate finite test. Mirrored (negative)
    // scales pass.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(scale[i]) || std::fabs(scale[i]) < kMinScale) return false;
    return true;
}

const btCollisionShape* Collider::QueryShape(const Vector3& scale,
                                             std::unique_ptr<btCollisionShape>& holder) const {
    // Compared exactly per component, because Vector3's == would accept a shape built for a
    // slightly different scale.
    if (shape_ && !shapeDirty_ && shapeScale_.x == scale.x && shapeScale_.y == scale.y &&
        shapeScale_.z == scale.z)
        return shape_.get();
    // The caller must keep holder alive as long as it uses the returned pointer, which may be null
    // for empty geometry.
    holder = CreateShape(scale);
    return holder.get();
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds();
    Vector3 p, s;
    Quaternion q;
    ShapeWorldPose(p, q, s);
    if (!Usable(s) || !Finite(p) || !Finite(q)) return Bounds();
    return ShapeBounds(p, q, s);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    if (!isActiveAndEnabled()) return position;
    Vector3 p, s;
    Quaternion q;
    ShapeWorldPose(p, q, s);
    if (!Usable(s) || !Finite(p) || !Finite(q)) return position;
    // Undoes translation and rotation only; scale stays, since shape space dimensions already
    // include it.
    Vector3 local = Quaternion::Inverse(q) * (position - p);
    return p + q * ShapeClosestPoint(local, s);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Written as !(x > 0) so that a NaN distance is rejected too. Infinity passes and is clipped
    // below.
    if (!isActiveAndEnabled() || ray.direction.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    Vector3 p, s;
    Quaternion q;
    ShapeWorldPose(p, q, s);
    if (!Usable(s) || !Finite(p) || !Finite(q) || !Finite(ray.origin)) return false;
    // A ray from inside a closed shape does not hit its inside.
    Vector3 local = Quaternion::Inverse(q) * (ray.origin - p);
    // A start within 1e-6 of the surface counts as inside as well.
    if ((ShapeClosestPoint(local, s) - local).sqrMagnitude() < 1e-12f) return false;

    std::unique_ptr<btCollisionShape> holder;
    const btCollisionShape* shape = QueryShape(s, holder);
    if (!shape) return false;
    float length = std::min(maxDistance, kMaxRayLength);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
    btTransform pose = ToBt(p, q);
    btCollisionObject probe;
    // The cast only satisfies Bullet's signature; probe is a local object that never joins a
    // world.
    probe.setCollisionShape(const_cast<btCollisionShape*>(shape));
    probe.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, &probe, shape, pose, result);
    if (!result.hasHit()) return false;
    // The fraction runs along from-to: 0.25 of a length of 10 gives 2.5.
    hit.distance = result.m_closestHitFraction * length;
    hit.point = ray.GetPoint(hit.distance);
    Vector3 n = FromBt(result.m_hitNormalWorld).normalized();
    // Surfaces hit from behind would report a normal along the ray; flipping makes it face the
    // origin.
    if (Vector3::Dot(n, ray.direction) > 0.0f) n = -n;
    hit.normal = n;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

}  // namespace engine
