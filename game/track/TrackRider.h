#pragma once
// The rider the tracks stream around and that sections and check points react to: the main
// knife, as the level flow registers it (LevelKnife::Main). Until the knife exists, or while
// none is registered, a stand-in can take its place: the development autorun marker or a test.
// Travel is along world +z, so the tracks only read the rider's world z.
#include "game/util/GameCommon.h"

namespace game {

class TrackRider {
public:
    // Used only while no main knife is registered.
    static Ref<GameObject> standIn;

    // The object carrying the main knife (or the stand-in); nullptr when there is none.
    static GameObject* Main();
    // World position of the main rider; false when there is none.
    static bool Position(Vector3& out);
    // Whether `object` carries the main knife.
    static bool IsMain(const GameObject* object);
    // Whether `object` carries any knife (the main rider or any knife component).
    static bool CarriesKnife(const GameObject* object);
};

}  // namespace game
