/*
 * Keeps the joint registered with PhysicsWorld while it is enabled and takes it out on disable or
 * destruction, reading a non-null world_ as the sign that it is registered.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

FixedJoint::FixedJoint() = default;

FixedJoint::~FixedJoint() {
    if (world_) world_->UnregisterJoint(this);
}

void FixedJoint::SetBreakForce(float force) {
    if (!std::isnan(force)) breakForce_ = force;
}

void FixedJoint::SetConnectedBody(Rigidbody* body) {
    if (connectedBody_.get() == body) return;
    // Relink from the current poses at the next step.
    if (world_) {
        // Unregistering comes first, so the joint leaves the world while it still names the old
        // body.
        world_->UnregisterJoint(this);
        connectedBody_ = body;
        Runtime::Current().Service<PhysicsWorld>().RegisterJoint(this);
    } else {
        connectedBody_ = body;
    }
}

void FixedJoint::OnEnable() {
    Runtime::Current().Service<PhysicsWorld>().RegisterJoint(this);
}

void FixedJoint::OnDisable() {
    if (world_) world_->UnregisterJoint(this);
}

}  // namespace engine
