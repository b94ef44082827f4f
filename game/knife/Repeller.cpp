/*
 * Pushes rigid bodies inside a trigger sideways, away from an axis line, with the same
 * acceleration at whatever distance from it.
 */
#include "game/knife/Repeller.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(Repeller);

namespace {
Vector3 WithoutAxis(Vector3 v, Vector3 axis) {
    const float length = axis.magnitude();
    if (length <= 1e-5f) return v;
    const Vector3 unit = axis / length;
    return v - unit * Vector3::Dot(v, unit);
}
}  // namespace

Vector3 Repeller::PushDirection(Vector3 point) const {
    const Vector3 origin = transform()->position();
    const Vector3 axis = transform()->TransformDirection(piercingVector);
    // In an unrotated volume with the default axis, a point offset by (3, 2, 5) lies (3, 2, 0)
    // from the line; removing up and forward leaves (3, 0, 0), so the push is (1, 0, 0).
    const Vector3 nearest = MyLib::NearestPointOnLine(origin, origin + axis, point);
    Vector3 v = point - nearest;
    v = WithoutAxis(v, transform()->up());
    v = WithoutAxis(v, transform()->forward());
    const float length = v.magnitude();
    return length <= 1e-5f ? Vector3::zero : v / length;
}

void Repeller::OnTriggerStay(Collider* other) {
    Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body) return;
    body->AddForce(PushDirection(body->worldCenterOfMass()) * acceleration, ForceMode::Acceleration);
}

}  // namespace game
