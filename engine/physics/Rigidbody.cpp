/*
 * Drives one Bullet rigid body, created in the constructor and kept for the component's life, from
 * the component's settings. Mass, constraint, gravity and velocity setters write to Bullet at
 * once, while forces, torques and pose targets wait for PrepareStep, which turns them into
 * velocity and pose changes ahead of the simulation. RebuildShape derives the centre of mass,
 * inertia and collision shape from the solid colliders, then applies the mass and pose again.
 * Bullet places a body by its centre of mass and the engine by the object's origin; PlaceBody and
 * ReadPose convert between the two through centerOfMass_.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace engine {

using namespace physics_detail;

namespace {
// Bullet takes mass 0 to mean static. The floor also keeps the 1 / mass in PrepareStep finite, at
// most about 1e7.
constexpr float kMinMass = 1e-7f;
// Bullet's defaults (0.8 units/s, 1 rad/s) would put slow sliding pieces to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Floor for each axis, per unit mass. Bullet turns a zero inertia component into a zero inverse,
// which would stop rotation about that axis altogether.
constexpr float kMinUnitInertia = 1e-6f;

// True when the two share at least one bit. With a combined flag such as FreezePosition a single
// locked axis would be enough, so ApplyFactors asks about one axis at a time.
bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (set & flag) != RigidbodyConstraints::None;
}
}  // namespace

Rigidbody::Rigidbody() {
    emptyShape_ = std::make_unique<btEmptyShape>();
    compound_ = std::make_unique<btCompoundShape>();
    // No motion state is given: poses go in and out through PlaceBody and ReadPose. inertia_ is
    // per unit mass, hence the product.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get(), ToBt(inertia_ * mass_));
    info.m_linearDamping = 0;  // drag is ours (Bullet clamps damping to [0, 1])
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    // The user pointer is untyped, so this tag goes with it to tell what kind of object it belongs
    // to.
    body_->setUserIndex(kTagBodyObject);
    // Bullet calls the global contact-added callback only for contacts where an object carries
    // this flag.
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so this one has to leave before its members are
    // freed.
    if (world_) world_->UnregisterBody(this);
}

void Rigidbody::OnEnable() {
    Runtime::Current().Service<PhysicsWorld>().RegisterBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->UnregisterBody(this);
}

// Properties -------------------------------------------------------------------------------------

float Rigidbody::mass() const {
    // Clamped on reading as well, because Fields hands mass_ to visitors directly and a value
    // written there does not pass through SetMass.
    return std::max(mass_, kMinMass);
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass)) {
        Log::Error("Rigidbody mass must be finite");
        return;
    }
    mass_ = std::max(mass, kMinMass);
    // Since inertia_ is per unit mass, a new mass only rescales it and the shape needs no rebuild.
    ApplyMassProperties();
}

void Rigidbody::SetCenterOfMass(Vector3 localCenter) {
    if (!Finite(localCenter)) return;
    centerOfMass_ = localCenter;
    centerOfMassSet_ = true;
    // Compound children are placed relative to the centre of mass, so moving it means rebuilding
    // the shape.
    structureDirty_ = true;
}

// centerOfMass_ keeps its last value until the next RebuildShape computes a new one.
void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    structureDirty_ = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return position() + rotation() * centerOfMass_;
}

// A negative drag would push the divisor 1 + drag * dt below 1 and speed the body up, so it
// becomes 0. PrepareStep reads the value each time, so nothing goes to Bullet here.
void Rigidbody::SetDrag(float drag) {
    if (std::isfinite(drag)) drag_ = std::max(0.0f, drag);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (std::isfinite(angularDrag)) angularDrag_ = std::max(0.0f, angularDrag);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Repeating the current kind must do nothing: a second switch to kinematic would overwrite the
    // stored velocities with the zeros set below.
    if (isKinematic_ == kinematic) return;
    if (kinematic) {
        storedVelocity_ = FromBt(body_->getLinearVelocity());
        storedAngularVelocity_ = FromBt(body_->getAngularVelocity());
        isKinematic_ = true;
        ApplyKind();
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        isKinematic_ = false;
        ApplyKind();
        // The interpolation pose may still be the one before the last kinematic move; matching it
        // to the current pose leaves no gap between the two.
        body_->setInterpolationWorldTransform(body_->getWorldTransform());
        body_->setLinearVelocity(ToBt(storedVelocity_));
        body_->setAngularVelocity(ToBt(storedAngularVelocity_));
        body_->activate(true);
    }
    // Forces queued while kinematic do not carry over, nor targets meant for the other kind.
    force_ = acceleration_ = impulse_ = velocityChange_ = Vector3::zero;
    torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ = Vector3::zero;
    hasPendingForces_ = false;
    if (world_) world_->BodyFilterChanged(this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyGravity();
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) {
    interpolation_ = mode;
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    if (world_) world_->BodyFilterChanged(this);
}

void Rigidbody::ApplyKind() {
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet skips sleeping bodies when it derives kinematic velocities from their motion, so
        // a kinematic body must stay awake.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // setActivationState ignores a change away from DISABLE_DEACTIVATION; only the forced call
        // lets the body sleep again.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    ApplyMassProperties();
}

void Rigidbody::ApplyMassProperties() {
    if (isKinematic_) {
        // Infinite mass for the solver, but not Bullet's "static" flag, which would keep the
        // body out of the integrated list when it turns dynamic again.
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        float m = std::max(mass_, kMinMass);
        // Example: 2 kg with the unit cube's 1/6 gives an inertia of 1/3 on each axis.
        body_->setMassProps(m, ToBt(inertia_ * m));
    }
    // setMassProps changes the local inverse inertia only. PrepareStep reads the world-space
    // tensor, which has to be refreshed from it.
    body_->updateInertiaTensor();
    ApplyFactors();
    // Bullet holds gravity as a force, mass times acceleration, so it is set again after the mass
    // and kind are known.
    ApplyGravity();
}

// A factor of 1 leaves a world axis free and 0 locks it. Example: FreezePositionY |
// FreezeRotationZ is 4 + 64 = 68 and gives linear (1, 0, 1) and angular (1, 1, 0).
void Rigidbody::ApplyFactors() {
    using C = RigidbodyConstraints;
    auto c = constraints_;
    body_->setLinearFactor(btVector3(Has(c, C::FreezePositionX) ? 0 : 1, Has(c, C::FreezePositionY) ? 0 : 1,
                                     Has(c, C::FreezePositionZ) ? 0 : 1));
    body_->setAngularFactor(btVector3(Has(c, C::FreezeRotationX) ? 0 : 1, Has(c, C::FreezeRotationY) ? 0 : 1,
                                      Has(c, C::FreezeRotationZ) ? 0 : 1));
}

void Rigidbody::ApplyGravity() {
    if (isKinematic_ || !useGravity_) {
        // Without this flag Bullet would put the world's gravity back on the body when it is added
        // to the world or when the world's gravity changes.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    } else {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Before registration there is no world to ask, so the same default as PhysicsWorld's
        // stands in.
        Vector3 g = world_ ? world_->gravity() : Vector3(0, -9.81f, 0);
        body_->setGravity(ToBt(g));
    }
}

// Velocities and forces ----------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    return isKinematic_ ? storedVelocity_ : FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody velocity must be finite");
        return;
    }
    if (isKinematic_) {
        storedVelocity_ = v;
        return;
    }
    body_->setLinearVelocity(ToBt(v));
    // Bullet does not integrate a sleeping body, so a real velocity must wake it. Setting zero
    // leaves a sleeper asleep.
    if (v.sqrMagnitude() > 0) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return isKinematic_ ? storedAngularVelocity_ : FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!Finite(w)) {
        Log::Error("Rigidbody angular velocity must be finite");
        return;
    }
    if (isKinematic_) {
        storedAngularVelocity_ = w;
        return;
    }
    body_->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0) body_->activate(true);
}

// Calls of the same mode add up until the next PrepareStep. On a kinematic body they are dropped,
// not kept for later.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_ || !Finite(force)) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
    hasPendingForces_ = true;
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // Converted with the rotation at the time of the call; turning the body before the step does
    // not turn the queued force.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_ || !Finite(torque)) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += torque;
            break;
    }
    hasPendingForces_ = true;
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // Checked here as well as in AddForce, because the torque sums are written directly below and
    // a bad position must leave the linear part out too.
    if (isKinematic_ || !Finite(force) || !Finite(position)) return;
    AddForce(force, mode);
    // Example: a force (0, 10, 0) applied 2 units along +x from the centre of mass gives the
    // torque (0, 0, 20).
    Vector3 arm = position - worldCenterOfMass();
    // The mass-independent modes act as the force that gives the whole body that change.
    float m = std::max(mass_, kMinMass);
    // Acceleration and VelocityChange feed torque_ and angularImpulse_, not their angular
    // namesakes, so that the turn still depends on the inertia. An acceleration of 3 on a 2 kg
    // body acts as a force of 6. AddForce has already set hasPendingForces_.
    switch (mode) {
        case ForceMode::Force:
            torque_ += Vector3::Cross(arm, force);
            break;
        case ForceMode::Acceleration:
            torque_ += Vector3::Cross(arm, force * m);
            break;
        case ForceMode::Impulse:
            angularImpulse_ += Vector3::Cross(arm, force);
            break;
        case ForceMode::VelocityChange:
            angularImpulse_ += Vector3::Cross(arm, force * m);
            break;
    }
}

// Only the last target before a step counts, and position() does not show it until the step has
// run.
void Rigidbody::MovePosition(Vector3 position) {
    if (!Finite(position)) return;
    targetPosition_ = position;
    hasTargetPosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!Finite(rotation)) return;
    targetRotation_ = Quaternion::Normalize(rotation);
    hasTargetRotation_ = true;
}

Vector3 Rigidbody::position() const {
    return placed_ ? currentPosition_ : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return placed_ ? currentRotation_ : Quaternion::Normalize(transform()->rotation());
}

// Forces already queued are kept, and PrepareStep wakes the body again when it applies them.
void Rigidbody::Sleep() {
    if (isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body that is only waiting to sleep (WANTS_DEACTIVATION) still counts as awake.
    return body_->getActivationState() == ISLAND_SLEEPING;
}

// Stepping -------------------------------------------------------------------------------------------

void Rigidbody::PlaceBody(const Vector3& position, const Quaternion& rotation, bool teleport) {
    // Example: an object at (1, 0, 0), unrotated, with its centre of mass at (0, 0.5, 0) puts
    // Bullet's origin at (1, 0.5, 0).
    btTransform t(ToBt(rotation), ToBt(position + rotation * centerOfMass_));
    if (teleport) {
        body_->setCenterOfMassTransform(t);
        // Bullet keeps a kinematic body's previous pose here and would read the jump as a
        // velocity (a shape rebuild that moves the centre of mass would shove what rests on it).
        body_->setInterpolationWorldTransform(t);
    } else {
        // The interpolation pose is left behind on purpose: its distance to the new pose is what
        // Bullet reads as the kinematic velocity.
        body_->setWorldTransform(t);
    }
}

void Rigidbody::ReadPose(Vector3& position, Quaternion& rotation) const {
    const btTransform& t = body_->getWorldTransform();
    // Inverse of PlaceBody. The rotation comes first because the centre offset is turned by it.
    rotation = FromBt(t.getRotation());
    position = FromBt(t.getOrigin()) - rotation * centerOfMass_;
}

void Rigidbody::PrepareStep(float dt) {
    if (hasTargetPosition_ || hasTargetRotation_) {
        // A target given for only one of the two keeps the other at its current value, so
        // MoveRotation alone does not move the object.
        Vector3 p = hasTargetPosition_ ? targetPosition_ : currentPosition_;
        Quaternion q = hasTargetRotation_ ? targetRotation_ : currentRotation_;
        hasTargetPosition_ = hasTargetRotation_ = false;
        // A kinematic body sweeps to its target (Bullet derives its velocity from the move); a
        // dynamic one is placed there.
        PlaceBody(p, q, !isKinematic_);
        if (!isKinematic_) body_->activate(true);
    }
    if (isKinematic_) return;

    btVector3 v = body_->getLinearVelocity();
    btVector3 w = body_->getAngularVelocity();
    if (hasPendingForces_) {
        float invMass = 1.0f / std::max(mass_, kMinMass);
        // Force and Acceleration act over dt, the other two at once; Force and Impulse are divided
        // by mass. Example: 2 kg, dt 0.02, force 10 and impulse 1 give 0.1 + 0.5 = 0.6 units/s.
        Vector3 dv = (force_ * invMass + acceleration_) * dt + impulse_ * invMass + velocityChange_;
        btVector3 angularImpulse = ToBt(torque_ * dt + angularImpulse_);
        // Torques and angular impulses pass through the inverse inertia; the two mass-independent
        // kinds are added as they are.
        btVector3 dw = body_->getInvInertiaTensorWorld() * angularImpulse +
                       ToBt(angularAcceleration_ * dt + angularVelocityChange_);
        v += ToBt(dv);
        w += dw;
        force_ = acceleration_ = impulse_ = velocityChange_ = Vector3::zero;
        torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ = Vector3::zero;
        hasPendingForces_ = false;
        body_->activate(true);
    }
    // Damping comes after the queued forces, so it reduces their effect too. Example: drag 1 and
    // dt 0.02 take a speed of 10 to 10 / 1.02, about 9.8.
    if (drag_ > 0) v /= 1.0f + drag_ * dt;
    if (angularDrag_ > 0) w /= 1.0f + angularDrag_ * dt;
    // Bullet's factors scale impulses only; velocities on locked axes are cleared here.
    v *= body_->getLinearFactor();
    w *= body_->getAngularFactor();
    body_->setLinearVelocity(v);
    body_->setAngularVelocity(w);
}

// Shape and mass model: every solid collider weighs in by its volume. The centre of mass is the
// volume-weighted centroid unless set; the inertia is the sum of the colliders' own inertias
// (rotated into the body's axes) and their parallel-axis terms, of which Bullet keeps the
// diagonal (products of inertia are dropped). A body without solid colliders gets the inertia of
// a unit cube.
void Rigidbody::RebuildShape(const std::vector<Collider*>& solids,
                             std::vector<std::unique_ptr<btCollisionShape>>& retired) {
    struct Part {
        Collider* collider;
        Collider::MassShape mass;
        Vector3 centroid;  // body object axes
    };
    std::vector<Part> parts;
    float volume = 0;
    Vector3 weighted;
    for (Collider* c : solids) {
        Part p{c, c->ShapeMass(c->shapeScale_), {}};
        // The shape's own centroid, turned and shifted from the collider's axes into the body's.
        p.centroid = c->relPosition_ + c->relRotation_ * p.mass.centroid;
        volume += p.mass.volume;
        weighted += p.centroid * p.mass.volume;
        parts.push_back(p);
    }
    // Example: volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3. When the colliders
    // have no volume the first one's centroid is used, which avoids dividing by zero.
    if (!centerOfMassSet_) {
        if (volume > 0)
            centerOfMass_ = weighted / volume;
        else if (!parts.empty())
            centerOfMass_ = parts.front().centroid;
        else
            centerOfMass_ = Vector3::zero;
    }

    // A unit cube's (1 + 1) / 12 per axis, kept also when the colliders have no volume.
    inertia_ = Vector3(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);
    if (volume > 0) {
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (auto& p : parts) {
            // Mass is shared out by volume, as if all colliders had the same density.
            float share = p.mass.volume / volume;
            btMatrix3x3 r(ToBt(p.collider->relRotation_));
            btMatrix3x3 local(p.mass.unitInertia.x, 0, 0, 0, p.mass.unitInertia.y, 0, 0, 0,
                              p.mass.unitInertia.z);
            btMatrix3x3 own = r * local * r.transpose();
            btVector3 d = ToBt(p.centroid - centerOfMass_);
            // Parallel-axis term per unit mass: d·d on the diagonal minus the products of d's
            // components. An offset of (2, 0, 0) adds (0, 4, 4) to the diagonal, nothing about the
            // axis it lies on.
            btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                              d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                              d.dot(d) - d.z() * d.z());
            for (int i = 0; i < 3; ++i)
                sum[i] += (own[i] + shift[i]) * share;
        }
        inertia_ = Vector3(std::max(sum[0][0], kMinUnitInertia), std::max(sum[1][1], kMinUnitInertia),
                           std::max(sum[2][2], kMinUnitInertia));
    }

    btCollisionShape* shape = emptyShape_.get();
    singleCollider_ = nullptr;
    children_.clear();
    auto fresh = std::make_unique<btCompoundShape>();
    // A bare shape has no child transform, so it must sit within 1e-6 units of the centre of mass
    // and be practically unrotated. The test takes |w| because q and -q are the same rotation.
    if (parts.size() == 1 && !parts[0].collider->KeepsBodyCompound() &&
        (parts[0].collider->relPosition_ - centerOfMass_).sqrMagnitude() < 1e-12f &&
        std::fabs(parts[0].collider->relRotation_.w) > 1.0f - 1e-7f) {
        singleCollider_ = parts[0].collider;
        shape = singleCollider_->shape_.get();
    } else if (!parts.empty()) {
        for (auto& p : parts) {
            btTransform local(ToBt(p.collider->relRotation_), ToBt(p.collider->relPosition_ - centerOfMass_));
            // Child shapes and children_ grow together, so Bullet's child index is also the index
            // ColliderForChild looks up.
            fresh->addChildShape(local, p.collider->shape_.get());
            children_.push_back(p.collider);
        }
        shape = fresh.get();
    }
    // The body still points at the old compound until setCollisionShape below, so it is handed
    // over alive instead of being freed here.
    retired.push_back(std::move(compound_));
    compound_ = std::move(fresh);
    body_->setCollisionShape(shape);
    ApplyMassProperties();
    // The object has not moved, but its centre of mass may have, so Bullet's origin is worked out
    // again from the same pose.
    PlaceBody(currentPosition_, currentRotation_, true);
    structureDirty_ = false;
}

Collider* Rigidbody::ColliderForChild(int childIndex) const {
    // A single shape has no children, so the index is ignored. Otherwise an index out of range, or
    // a body without colliders, gives null.
    if (singleCollider_) return singleCollider_;
    if (childIndex >= 0 && childIndex < static_cast<int>(children_.size()))
        return children_[static_cast<size_t>(childIndex)];
    return nullptr;
}

}  // namespace engine
