#pragma once
// GoldTrunk: a trunk that pays while it is dug: one coin per 1 / moneyByDistance units the knife
// carves along it (several in one frame at high speed), each with a coin flying off the knife and
// the coin sound.
//
// Units: coins per scene unit along the trunk; coinSpeed in units per second. Frame phases:
// Start takes the rail; Update pays (after the rail's own update has dug this frame, see
// kExecutionOrder).
#include "game/lines/RidableLine.h"
#include "game/util/GameCommon.h"

namespace game {

class GoldTrunk : public ComponentT<GoldTrunk> {
public:
    // After the rail's Update, so isDigging is this frame's.
    static constexpr int kExecutionOrder = 10;
    template <class V>
    void Fields(V& v) {
        v("moneyByDistance", moneyByDistance);
        v("coinSpeed", coinSpeed);
    }
    float moneyByDistance = 1.0f;
    Vector3 coinSpeed = Vector3(5, 20, 0);  // initial velocity of the flying coin

    Ref<RidableLine> ridableLine;
    float moneyLenght = 0.0f;  // carved length not paid yet

    void Start() override;
    void Update() override;
};

}  // namespace game
