/*
 * Eases the object's world x toward a target derived from the knife each frame, and does nothing
 * while no knife or centre of mass exists.
 */
#include "game/track/AlignOnDrawKnifePosX.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/LevelKnife.h"

namespace game {

REGISTER_COMPONENT(AlignOnDrawKnifePosX);

void AlignOnDrawKnifePosX::Start() {
    m_InitPositionX = transform()->position().x;
}

void AlignOnDrawKnifePosX::Update() {
    LevelKnife* knife = LevelKnife::Main();
    Transform* centre = knife ? knife->centerOfMass() : nullptr;
    if (!centre) return;
    Vector3 p = transform()->position();
    const float knifeX = centre->position().x;
    const float target = knifeX - m_InitPositionX;
    // With the object at x 30 the switch lies at 10: a knife at 5 gives 0.2 s, one at 15 gives 10
    // s.
    const float smoothTime = knifeX < p.x - 20.0f ? 0.2f : 10.0f;
    p.x = Mathf::SmoothDamp(p.x, target, m_Velocity, smoothTime);
    transform()->SetPosition(p);
}

}  // namespace game
