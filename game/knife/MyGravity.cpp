/*
 * Replaces the engine's gravity on one rigid body with an acceleration of its own; if Start finds
 * no body, the physics steps do nothing.
 */
#include "game/knife/MyGravity.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {

REGISTER_COMPONENT(MyGravity);

MyGravity::MyGravity() : gravity(Physics::gravity()) {}

void MyGravity::Awake() {
    m_InitGravity = gravity;
}

void MyGravity::Start() {
    m_Rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = m_Rb.get()) body->SetUseGravity(false);
}

void MyGravity::FixedUpdate() {
    if (Rigidbody* body = m_Rb.get()) body->AddForce(gravity, ForceMode::Acceleration);
}

}  // namespace game
