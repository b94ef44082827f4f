#pragma once
// NearMissRewardActivator: the title screen's rewarded offer of the rainbow. A video watched to the
// end starts the near-miss reward at once (the knife's collector inserts the reward sections) and
// the offer hides; every result is reported as "RV_Rainbow_Start". The video is shown by the
// publisher's rewarded-video button on the same object, which calls back here.
#include "game/publisher/IRewardedVideoListener.h"
#include "game/util/GameCommon.h"

namespace game {

class NearMissRewardActivator : public ComponentT<NearMissRewardActivator>, public IRewardedVideoListener {
public:
    void ActivateNearMissReward(bool isCompleted);

    void OnRewardedVideoAvailability(bool) override {}
    void OnRewardedVideoResult(bool completed) override { ActivateNearMissReward(completed); }
};

}  // namespace game
