#pragma once
// The rider the tracks stream around and that sections and check points react to: the main
// knife. The knife feature registers its object here when it becomes the main knife and clears
// it with its registration; until the knife exists, the development autorun marker (or a test)
// stands in. Travel is along world +z, so the tracks only read the rider's world z.
#include "game/util/GameCommon.h"

namespace game {

class TrackRider {
public:
    // The object carrying the main knife; empty when there is none.
    static Ref<GameObject> main;

    // World position of the main rider; false when there is none.
    static bool Position(Vector3& out);
    // Whether `object` carries the main knife.
    static bool IsMain(const GameObject* object);
    // Whether `object` carries any knife. The knife feature widens this to every knife
    // component; until then only the main rider counts.
    static bool CarriesKnife(const GameObject* object);
};

}  // namespace game
