#pragma once
// MoveSpiralOutOfTheWay: a trigger zone after a trunk's end that lifts broken spirals off the
// track, so shavings thrown forward do not lie in the knife's way: each broken spiral that enters
// gets a constant acceleration of `acceleration`, plus the opposite of gravity when ignoreGravity
// (it then rises at `acceleration` alone).
//
// Units: units per second squared. Frame phases: trigger messages after each physics step.
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class MoveSpiralOutOfTheWay : public ComponentT<MoveSpiralOutOfTheWay> {
public:
    template <class V>
    void Fields(V& v) {
        v("acceleration", acceleration);
        v("ignoreGravity", ignoreGravity);
    }
    Vector3 acceleration = Vector3(0, 10, 0);
    bool ignoreGravity = true;

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace game
