#pragma once
// WaterLeveler: on a water object; its world height glides to the water manager's target (plus
// `offset`) with critically damped smoothing, so the surface sinks and rises over a few seconds as
// sections stream in and out. It jumps to the target on its first frame and when the manager
// reports its first section.
//
// Units: world y, seconds. Frame phases: Start jumps and subscribes; Update smooths (not while
// the game is paused).
#include "game/util/GameCommon.h"

namespace game {

class WaterLeveler : public ComponentT<WaterLeveler> {
public:
    template <class V>
    void Fields(V& v) {
        v("offset", offset);
        v("smoothTime", smoothTime);
    }
    float offset = 0.0f;
    float smoothTime = 5.0f;

    float velocity = 0.0f;  // smoothing state

    // The object's world y; setting it moves only y.
    float waterHeight() const;
    void SetWaterHeight(float y);
    // The manager's target plus `offset` (the current height without a manager).
    float target() const;
    void Jump() { SetWaterHeight(target()); }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Subscription m_Init;
};

}  // namespace game
