#pragma once
// NearMissReward: the trigger at the entry (start) or the exit (end) of the near-miss reward
// sections. The knife passing it starts or ends the reward's night ride.
//
// Frame phases: trigger messages after each physics step.
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class NearMissReward : public ComponentT<NearMissReward> {
public:
    template <class V>
    void Fields(V& v) {
        v("_IsRewardStart", _IsRewardStart);
    }
    bool _IsRewardStart = true;  // true at the start of the reward, false at its end

    static Event<bool> OnNearMissReward;  // (starting)

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace game
