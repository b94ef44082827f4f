#include "game/track/TrackRider.h"

namespace game {

Ref<GameObject> TrackRider::main;

bool TrackRider::Position(Vector3& out) {
    GameObject* rider = main.get();
    if (!rider) return false;
    out = rider->transform()->position();
    return true;
}

bool TrackRider::IsMain(const GameObject* object) {
    return object && main.get() == object;
}

bool TrackRider::CarriesKnife(const GameObject* object) {
    return IsMain(object);
}

}  // namespace game
