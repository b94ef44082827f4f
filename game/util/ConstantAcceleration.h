#pragma once
// ConstantAcceleration: accelerates the rigid body on its object every physics step, in world
// axes (acceleration) and in the body's own axes (RelativeAcceleration), independent of mass.
// Units: scene units per second squared. Without a rigid body it does nothing.
#include "engine/physics/Rigidbody.h"
#include "game/util/GameCommon.h"

namespace game {

class ConstantAcceleration : public ComponentT<ConstantAcceleration> {
public:
    template <class V>
    void Fields(V& v) {
        v("acceleration", acceleration);
        v("RelativeAcceleration", RelativeAcceleration);
    }
    Vector3 acceleration;
    Vector3 RelativeAcceleration;

    void FixedUpdate() override;

private:
    Ref<Rigidbody> m_Rigidbody;  // looked up until found
};

}  // namespace game
