/*
 * Finds the current rider afresh on each call, so a change of main knife shows at once.
 */
#include "game/track/TrackRider.h"

#include "game/flow/LevelKnife.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

Ref<GameObject> TrackRider::standIn;

GameObject* TrackRider::Main() {
    if (LevelKnife* knife = LevelKnife::Main())
        if (Transform* t = knife->knifeTransform()) return t->gameObject();
    return standIn.get();
}

bool TrackRider::Position(Vector3& out) {
    GameObject* rider = Main();
    if (!rider) return false;
    out = rider->transform()->position();
    return true;
}

// Null never matches, even when there is no rider.
bool TrackRider::IsMain(const GameObject* object) {
    return object && Main() == object;
}

bool TrackRider::CarriesKnife(const GameObject* object) {
    return IsMain(object) || (object && object->GetComponent<DrawKnifePhysics>());
}

}  // namespace game
