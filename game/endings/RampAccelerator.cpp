/*
 * Pushes a touching rigid body along the contact's relative velocity, at a strength that does not
 * depend on its mass.
 */
#include "game/endings/RampAccelerator.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace game {

REGISTER_COMPONENT(RampAccelerator);

void RampAccelerator::OnCollisionStay(const Collision& collision) {
    Rigidbody* body = collision.rigidbody;
    if (!body) return;
    const Vector3 v = collision.relativeVelocity;
    // A near-zero velocity gives no usable direction to normalise.
    if (v.magnitude() <= 1e-5f) return;
    body->AddForce(v.normalized() * acceleration, ForceMode::Acceleration);
}

}  // namespace game
