#include "game/track/AutorunMarker.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/track/TrackRider.h"

namespace game {

REGISTER_COMPONENT(AutorunMarker);

void AutorunMarker::OnEnable() {
    if (!TrackRider::standIn) TrackRider::standIn = gameObject();
}

void AutorunMarker::OnDisable() {
    if (TrackRider::standIn.get() == gameObject()) TrackRider::standIn = nullptr;
}

void AutorunMarker::Update() {
    if (!TrackRider::standIn) TrackRider::standIn = gameObject();
    // A registered knife takes over; the marker waits.
    if (!TrackRider::IsMain(gameObject())) return;
    transform()->Translate(Vector3(0, 0, speed * Time::deltaTime()), Space::World);
}

}  // namespace game
