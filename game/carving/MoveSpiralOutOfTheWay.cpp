/*
 * Turns a trigger contact into a lasting lift by adding a ConstantAcceleration to the body that
 * entered. That component also marks the shaving as handled.
 */
#include "game/carving/MoveSpiralOutOfTheWay.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/carving/BrokenSpiral.h"
#include "game/util/ConstantAcceleration.h"

namespace game {

REGISTER_COMPONENT(MoveSpiralOutOfTheWay);

void MoveSpiralOutOfTheWay::OnTriggerEnter(Collider* other) {
    Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body || !body->gameObject()->GetComponent<BrokenSpiral>()) return;
    // One lift per shaving, however many of its colliders come in.
    if (body->gameObject()->GetComponent<ConstantAcceleration>()) return;
    auto* lift = body->gameObject()->AddComponent<ConstantAcceleration>();
    // If gravity were (0, -10, 0), the default fields would give (0, 20, 0), leaving a net rise of
    // 10.
    lift->acceleration = (ignoreGravity ? -Physics::gravity() : Vector3::zero) + acceleration;
}

}  // namespace game
