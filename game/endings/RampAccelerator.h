#pragma once
// RampAccelerator: on an ending's ramp, keeps pushing whatever slides on it, so the finish spiral
// keeps its momentum up the curve. Every physics step a rigid body stays in contact, it is
// accelerated by `acceleration` along the contact's relative velocity (its motion over the ramp);
// nothing when that speed is 1e-5 or less. Contacts without a rigid body are ignored.
//
// Units: scene units per second squared. Frame phases: the contact pass after each physics step.
#include "engine/physics/Collision.h"
#include "game/util/GameCommon.h"

namespace game {

class RampAccelerator : public ComponentT<RampAccelerator> {
public:
    template <class V>
    void Fields(V& v) {
        v("acceleration", acceleration);
    }
    float acceleration = 25.0f;

    void OnCollisionStay(const Collision& collision) override;
};

}  // namespace game
