/*
 * Copies the position and heading of the knife on the given rail each frame. With no rail or no
 * knife on it, the object keeps its last pose.
 */
#include "game/track/FollowOnLine.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(FollowOnLine);

void FollowOnLine::Update() {
    RidableLine* rail = ridableLine.get();
    DrawKnifePhysics* knife = rail ? rail->drawKnife.get() : nullptr;
    if (!knife) return;
    Transform* k = knife->transform();
    transform()->SetPosition(k->position());
    transform()->SetRotation(Quaternion::LookRotation(k->forward(), Vector3::up));
}

}  // namespace game
