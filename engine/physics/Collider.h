#pragma once
// Collider: the shape of an object for contacts, triggers and queries.
//
// A collider belongs to the nearest enabled Rigidbody on its own object or up its parents; a
// body gathers every collider of its subtree that no deeper body claims. Without a body the
// collider is static: it still follows its transform (moved, turned or scaled by tweens) at the
// start of every physics step. The layer used for filtering is always the collider's OWN
// object's layer (see PhysicsWorld.h for how compound bodies filter per child).
//
// Scale: the shape is sized by the object's world scale (lossyScale) taken per axis in the
// object's own frame. A zero, near-zero (below 1e-4 on an axis) or non-finite scale suspends the
// collider: it leaves the simulation, without any exit message, until its scale is usable again.
//
// Enabling and disabling: a disabled collider (or one on an inactive object) takes no part in
// contacts, triggers or queries. Disabling a collider while it touches something raises NO exit
// message on either side, and neither does destroying it: the pair simply ends. Ignored pairs
// set with Physics::IgnoreCollision are forgotten when either collider is disabled.
//
// Queries (bounds, ClosestPoint, Raycast) read the collider's current transform, so they are
// exact between physics steps too.
//
// Setters may be called in any phase; the physics world applies the change at the start of the
// next physics step.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Triggers report overlaps (OnTrigger*) and never push anything.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    // The body this collider belongs to now (nearest enabled Rigidbody on the object or above),
    // or none for a static collider.
    Rigidbody* attachedRigidbody() const;

    // World-space axis-aligned box around the shape. Zero-sized at the origin while the collider
    // is disabled or suspended.
    Bounds bounds() const;
    // The point of the shape nearest to position; position itself when it is inside (or when
    // the collider is disabled or suspended).
    Vector3 ClosestPoint(Vector3 position) const;
    // First hit of ray with this collider alone, within maxDistance. Rays that start inside a
    // closed shape do not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class V>
    void ColliderFields(V& v) {
        v("isTrigger", isTrigger_);
        v("material", material_);
    }

    // The geometry a subclass describes, in "shape space": origin at ShapeOrigin() (object
    // space, before scale), the object's axes, dimensions already multiplied by scale (the
    // object's world scale, never degenerate here).
    virtual Vector3 ShapeOrigin() const { return Vector3::zero; }
    // A new Bullet shape; nullptr when the geometry is empty or unusable.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // World box of the shape placed at (position, rotation).
    virtual Bounds ShapeBounds(const Vector3& position, const Quaternion& rotation,
                               const Vector3& scale) const = 0;
    // Nearest point of the shape to p, both in shape space.
    virtual Vector3 ShapeClosestPoint(const Vector3& p, const Vector3& scale) const = 0;
    // Mass properties for the body: volume, centroid (shape space) and the inertia of a unit
    // mass about the centroid along the shape axes.
    struct MassShape {
        float volume = 0;
        Vector3 centroid;
        Vector3 unitInertia;
    };
    virtual MassShape ShapeMass(const Vector3& scale) const = 0;
    // False for shapes a moving (dynamic) body cannot carry.
    virtual bool UsableOnDynamicBody() const { return true; }
    // True for shapes a body always wraps in a compound, even alone at its centre of mass: a
    // mesh fed every frame moves its centroid, and a body switching between a lone shape and a
    // compound would change its shape kind (and drop its contacts) with it.
    virtual bool KeepsBodyCompound() const { return false; }
    // Applies geometry queued by the subclass (mesh data); true when the shape must be rebuilt.
    virtual bool PrepareGeometry() { return false; }

    // Subclasses call this when their geometry changed.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactTracker;
    friend class CollisionFilter;
    friend struct CollisionFilterHooks;

    enum class Mode { None, Static, BodyTrigger, BodySolid, Excluded };

    // Shape-space frame in the world, from the current transform.
    void ShapeWorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    bool Usable(const Vector3& scale) const;
    // The current shape when it was built for this scale, else a fresh one in holder.
    const btCollisionShape* QueryShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& holder) const;

    bool isTrigger_ = false;
    PhysicsMaterial material_;

    // Physics world bookkeeping (PhysicsWorld.cpp).
    PhysicsWorld* world_ = nullptr;
    uint32_t serial_ = 0;  // registration order in the world; orders contact messages
    Mode mode_ = Mode::None;
    Rigidbody* owner_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    Vector3 shapeScale_;
    std::unique_ptr<btCollisionObject> object_;  // own Bullet object (static, body trigger)
    bool inWorld_ = false;
    bool suspended_ = false;
    bool shapeDirty_ = true;
    bool ownerDirty_ = true;
    bool excludedLogged_ = false;
    uint64_t seenVersion_ = 0;
    int seenLayer_ = -1;
    // Shape origin relative to the owner body's object (its axes, world units).
    Vector3 relPosition_;
    Quaternion relRotation_ = Quaternion::identity;
};

}  // namespace engine
