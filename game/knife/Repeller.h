#pragma once
// Repeller: a trigger volume (a wind zone) that pushes free rigid bodies away from its axis, the
// line through its position along piercingVector. The push is an acceleration (mass does not
// matter) along the volume's own right axis: the parts of the offset along its up and forward
// axes are removed. Bodies a rail carries are kinematic and ignore it.
//
// Units: scene units, units per second squared. Frame phases: trigger stay messages after each
// physics step; the push is applied at the next step.
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class Repeller : public ComponentT<Repeller> {
public:
    template <class V>
    void Fields(V& v) {
        v("piercingVector", piercingVector);
        v("acceleration", acceleration);
    }
    Vector3 piercingVector = Vector3(0, 0, 1);  // the axis, in local axes
    float acceleration = 0.0f;

    // The unit push direction for a point (zero on the axis).
    Vector3 PushDirection(Vector3 point) const;

    void OnTriggerStay(Collider* other) override;
};

}  // namespace game
