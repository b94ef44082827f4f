/*
 * Hands a knife to a rail while it is still short of the rail's first point. Each physics step
 * inside the trigger tests speed, then distance from the axis, then position, and a failed test
 * simply leaves the volume waiting for the next step.
 */
#include "game/lines/LineEnter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(LineEnter);

void LineEnter::OnTriggerStay(Collider* other) {
    if (!other || m_Used) return;
    GameObject* parent = other->gameObject()->parentObject();
    DrawKnifePhysics* knife = parent ? parent->GetComponent<DrawKnifePhysics>() : nullptr;
    LineMeshRenderer* l = line.get();
    RidableLine* rail = ridableLine.get();
    if (!knife || !l || !rail || l->count() < 1) return;
    const LineMeshPosition& start = l->positions.front();
    const Vector3 dir =
        Vector3::Normalize(l->transform()->TransformDirection(start.rotation * Vector3::forward));
    const Vector3 origin = l->transform()->TransformPoint(start.position);
    if (Vector3::Dot(knife->velocity(), dir) < minSpeed) return;
    const Vector3 at = knife->rb ? knife->rb->position() : knife->transform()->position();
    const float scale = l->scale;
    // With scale 1, tolerance 0.5 and a knife radius of 1, the knife may be up to 1 from the ray,
    // since 1 + 0.5 equals 1 + 0.5.
    if (MyLib::DistanceToRay(at, origin, dir) + scale / 2.0f > knife->radius + scale * tolerance) return;
    if (Vector3::Dot(at - origin, dir) < 0.0f) {
        m_Used = true;
        rail->Enter(knife);
        Destroy(gameObject());
    }
}

}  // namespace game
