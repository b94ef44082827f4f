#pragma once
// Rigidbody: puts its object under the physics simulation.
//
// Shape: the body gathers the colliders of its object and of its children that no deeper body
// claims, as one compound (see PhysicsWorld.h). Triggers among them ride along without mass.
//
// Poses: position() and rotation() are the body's pose after the last physics step (the
// object's pose, not the centre of mass). With interpolation on, the object's Transform shows
// the pose interpolated between the previous and the last step (written after the frame's
// physics steps, so it trails the simulation by up to one step): scene-graph readers see a
// smooth pose and body readers the simulated one. Writing the
// Transform of a dynamic body teleports it (velocity kept); writing that of a kinematic body
// moves it there during the next step, so contacts see it move.
//
// Units: scene units, seconds, kilograms; angles in radians for angular velocity (rad/s), and
// degrees elsewhere in the engine. Centre of mass in the object's local axes, unscaled units.
//
// Mass: a dynamic body never turns static: a mass <= 1e-7 (0 included) is clamped to 1e-7.
// Kinematic bodies ignore mass, forces and gravity; velocities assigned to them are stored and
// read back, and the last one assigned becomes the dynamic velocity when the body is switched
// back to dynamic.
//
// Forces (AddForce ... AddRelativeTorque) are accumulated and applied at the start of the next
// physics step, before the solver (see ForceMode.h). Drag damps the velocity carried into each
// step (before that step's gravity) as v /= 1 + drag * dt, which stays stable for any drag >= 0.
//
// Called from any frame phase; effects reach the simulation at the start of the next step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class FixedJoint;
class PhysicsWorld;

// Axis locks in world axes (bit values as authored in content).
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

enum class RigidbodyInterpolation { None, Interpolate };
// Files name one constraint (a combination is written as its number).
KNIFE_ENUM_NAMES(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ,
                 FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation,
                 FreezeAll);
KNIFE_ENUM_NAMES(RigidbodyInterpolation, None, Interpolate);

class Rigidbody : public ComponentT<Rigidbody> {
public:
    template <class V>
    void Fields(V& v) {
        v("mass", mass_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("useGravity", useGravity_);
        v("isKinematic", isKinematic_);
        v("interpolation", interpolation_);
        v("constraints", constraints_);
    }

    Rigidbody();
    ~Rigidbody() override;

    float mass() const;
    void SetMass(float mass);

    // Centre of mass in the object's local axes. Computed from the solid colliders (volume
    // weighted) until set; ResetCenterOfMass goes back to the computed one.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 localCenter);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    bool isKinematic() const { return isKinematic_; }
    // Keeps the pose; see the header comment for velocities.
    void SetIsKinematic(bool kinematic);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode);

    // When off the body's colliders take no part in contacts or triggers (it still moves).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    // Linear velocity of the centre of mass (units/s) and angular velocity (rad/s), world axes.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the linear part and the torque about the centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    // Kinematic targets for the next step (the body sweeps there, contacts see it move). On a
    // dynamic body they place it at the start of the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // The pose after the last physics step (the Transform's pose before the first one).
    Vector3 position() const;
    Quaternion rotation() const;

    // Sleep stops the body (velocities zeroed) until a contact, a force or WakeUp wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class CollisionFilter;
    friend struct CollisionFilterHooks;
    friend class FixedJoint;

    // Bullet's pose for an object pose (the centre of mass shifted) and back.
    void PlaceBody(const Vector3& position, const Quaternion& rotation, bool teleport);
    void ReadPose(Vector3& position, Quaternion& rotation) const;
    void ApplyKind();
    void ApplyMassProperties();
    void ApplyFactors();
    void ApplyGravity();
    // Start of a step: targets, accumulated forces, drag and axis locks go into Bullet.
    void PrepareStep(float dt);
    // Rebuilds the body's shape from its solid colliders (see Rigidbody.cpp for the mass model);
    // replaced Bullet shapes go to retired, which the caller frees after the step.
    void RebuildShape(const std::vector<Collider*>& solids,
                      std::vector<std::unique_ptr<btCollisionShape>>& retired);
    Collider* ColliderForChild(int childIndex) const;
    bool HasShape() const { return singleCollider_ || !children_.empty(); }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 centerOfMass_;
    bool centerOfMassSet_ = false;

    // Bullet state, kept for the component's life so setters work before it is simulated.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> emptyShape_;  // stands in while no solid collider exists
    Vector3 inertia_ = Vector3(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);  // per unit mass
    Collider* singleCollider_ = nullptr;  // its shape is the body's shape (no compound needed)
    std::vector<Collider*> children_;     // compound children, by child index

    // Velocities a kinematic body was given (Bullet derives its own from the motion).
    Vector3 storedVelocity_;
    Vector3 storedAngularVelocity_;
    // Accumulated for the next step, by kind (mass and step length are read when applied).
    Vector3 force_, acceleration_, impulse_, velocityChange_;
    Vector3 torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_;
    bool hasPendingForces_ = false;
    bool hasTargetPosition_ = false;
    bool hasTargetRotation_ = false;
    Vector3 targetPosition_;
    Quaternion targetRotation_ = Quaternion::identity;

    // Physics world bookkeeping.
    PhysicsWorld* world_ = nullptr;
    uint32_t serial_ = 0;
    bool inWorld_ = false;
    bool structureDirty_ = true;
    // Went through a simulation step since it joined the world: until then Bullet has made no
    // collision algorithm for any of its pairs, so a shape change needs no pair flush.
    bool stepped_ = false;
    // Every collider whose owner is this body (solid, trigger or excluded), in no set order.
    std::vector<Collider*> owned_;
    bool placed_ = false;  // Bullet pose initialised from the Transform
    uint64_t writtenVersion_ = 0;
    Vector3 previousPosition_, currentPosition_;
    Quaternion previousRotation_ = Quaternion::identity, currentRotation_ = Quaternion::identity;
    Vector3 renderedPosition_;
    Quaternion renderedRotation_ = Quaternion::identity;
    Vector3 stepVelocity_;  // velocity going into the step (contacts' relative velocity)
};

}  // namespace engine
