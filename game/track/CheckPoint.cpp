/*
 * Filters trigger contacts down to knives and runs the authored actions and events. Entry needs
 * the main knife, while staying accepts any knife.
 */
#include "game/track/CheckPoint.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/TrackRider.h"

namespace game {

REGISTER_COMPONENT(CheckPoint);

namespace {
// Tries the collider's own object first, then the object of its rigid body; a null collider or a
// missing body counts as no match.
template <class Test>
bool AnyCarrier(const Collider* collider, Test test) {
    if (!collider) return false;
    if (test(collider->gameObject())) return true;
    Rigidbody* body = collider->attachedRigidbody();
    return body && test(body->gameObject());
}
}  // namespace

bool CheckPoint::IsMainKnife(const Collider* collider) {
    return AnyCarrier(collider, [](const GameObject* o) { return TrackRider::IsMain(o); });
}

bool CheckPoint::IsAnyKnife(const Collider* collider) {
    return AnyCarrier(collider, [](const GameObject* o) { return TrackRider::CarriesKnife(o); });
}

void CheckPoint::OnTriggerEnter(Collider* other) {
    if (!IsMainKnife(other)) return;
    EnterEvents.Invoke();
    OnReached();
    if (!HaveBeenTrigered) {
        // Set before the one-time actions run, so an entry raised from within them can't run them
        // again. Nothing here clears it.
        HaveBeenTrigered = true;
        EnterEventsOnlyOnes.Invoke();
        OnReachedOnlyOnes();
    }
}

void CheckPoint::OnTriggerStay(Collider* other) {
    if (IsAnyKnife(other)) StayEvents.Invoke();
}

}  // namespace game
