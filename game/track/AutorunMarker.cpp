#include "game/track/AutorunMarker.h"

#include "game/track/TrackRider.h"

namespace game {

void AutorunMarker::OnEnable() {
    if (!TrackRider::main) TrackRider::main = gameObject();
}

void AutorunMarker::OnDisable() {
    if (TrackRider::IsMain(gameObject())) TrackRider::main = nullptr;
}

void AutorunMarker::Update() {
    if (!TrackRider::main) TrackRider::main = gameObject();
    if (!TrackRider::IsMain(gameObject())) return;
    transform()->Translate(Vector3(0, 0, speed * Time::deltaTime()), Space::World);
}

}  // namespace game
