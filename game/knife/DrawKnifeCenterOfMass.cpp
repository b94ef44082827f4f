/*
 * Copies the parent body's centre of mass into the local position, repeating the search until a
 * body is found; kinematic bodies are ignored.
 */
#include "game/knife/DrawKnifeCenterOfMass.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace game {

REGISTER_COMPONENT(DrawKnifeCenterOfMass);

void DrawKnifeCenterOfMass::Update() {
    if (!m_Rb) m_Rb = GetComponentInParent<Rigidbody>();
    Rigidbody* body = m_Rb.get();
    if (body && !body->isKinematic()) transform()->SetLocalPosition(body->centerOfMass());
}

}  // namespace game
