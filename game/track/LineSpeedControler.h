#pragma once
// LineSpeedControler: on a rail's object, drives the knife riding the rail toward a target speed:
// every physics step it sets the rail's extra acceleration to Acc below the target or Dcc above
// it, cut short in the last step so the speed lands on the target without overshooting.
//
// Units: units per second and units per second squared.
// Frame phases: FixedUpdate, before the rail's own step (kExecutionOrder), so the acceleration it
// sets is integrated in the same step.
#include "game/lines/RidableLine.h"
#include "game/util/GameCommon.h"

namespace game {

class LineSpeedControler : public ComponentT<LineSpeedControler> {
public:
    static constexpr int kExecutionOrder = -10;

    template <class V>
    void Fields(V& v) {
        v("targetSpeed", targetSpeed);
        v("Acc", Acc);
        v("Dcc", Dcc);
    }
    float targetSpeed = 12.0f;  // speed the rail drives the knife toward
    float Acc = 5.0f;           // acceleration below the target
    float Dcc = -5.0f;          // acceleration above the target

    // targetSpeed as authored (experiments change targetSpeed).
    float initTargetSpeed() const { return m_InitTargetSpeed; }
    RidableLine* ridableLine() const { return m_RidableLine.get(); }

    void Awake() override;
    void FixedUpdate() override;

private:
    float m_InitTargetSpeed = 12.0f;
    Ref<RidableLine> m_RidableLine;
};

}  // namespace game
