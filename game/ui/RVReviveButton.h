#pragma once
// A second revive button form: the publisher's rewarded-video button on the same object calls
// ActivateReviveReward with the result; a completed video revives, every result is reported.
#include "game/publisher/IRewardedVideoListener.h"
#include "game/ui/MenuElement.h"
#include "game/util/GameCommon.h"

namespace game {

class RVReviveButton : public ComponentT<RVReviveButton>, public IRewardedVideoListener {
public:
    void ActivateReviveReward(bool _IsCompleted);

    void OnRewardedVideoAvailability(bool) override {}
    void OnRewardedVideoResult(bool completed) override { ActivateReviveReward(completed); }

    void Awake() override { m_MenuElement = GetComponent<MenuElement>(); }

private:
    Ref<MenuElement> m_MenuElement;  // kept, not used
};

}  // namespace game
