/*
 * Adds both accelerations to the rigid body in each physics step, caching the body once found, so
 * one added after this component is still picked up.
 */
#include "game/util/ConstantAcceleration.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(ConstantAcceleration);

void ConstantAcceleration::FixedUpdate() {
    if (!m_Rigidbody) m_Rigidbody.Reset(GetComponent<Rigidbody>());
    Rigidbody* body = m_Rigidbody.get();
    if (!body) return;
    body->AddForce(acceleration, ForceMode::Acceleration);
    body->AddRelativeForce(RelativeAcceleration, ForceMode::Acceleration);
}

}  // namespace game
