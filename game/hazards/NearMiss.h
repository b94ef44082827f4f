#pragma once
// NearMiss: a marker ring beside a hazard. Passing it while digging collects it; leaving it
// without having collected it is a miss. It exists only when the remote switch
// GameplayConfig.NearMiss is on (otherwise it deactivates itself at creation), and hides while a
// reward is waiting for the knife. Markers and the knife's collector talk through static events.
//
// Frame phases: Awake checks the switch and refreshes the ring; trigger messages after each
// physics step; state changes from the collector.
#include "game/hazards/NearMissState.h"
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class NearMiss : public ComponentT<NearMiss> {
public:
    bool m_WasTriggered = false;

    // (the marker, collected): true when collected, false for a miss.
    static Event<NearMiss*, bool> OnNearMissCollected;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void OnStateChanged(NearMissState state);
    Subscription m_State;
};

}  // namespace game
