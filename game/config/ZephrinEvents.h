#pragma once
// ZephrinEvents: tells the publisher layer when a screen with a rewarded-video button comes up:
// "Start Bonus" on the title screen, "Revive" on the score variant of the game-over screen,
// "Multiplier" on the bonus level's won screen. Other screens report nothing. With showLog each
// report is also written to the error log ("OnRewardedVideoButtonShown : Revive").
#include <string>

#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class ZephrinEvents : public ComponentT<ZephrinEvents> {
public:
    template <class V>
    void Fields(V& v) {
        v("showLog", showLog);
    }
    bool showLog = false;

    // The placement reported for a screen; empty for screens without a report.
    static std::string PlacementFor(MenuType menu);

    void Start() override;
    void OnDestroy() override;

private:
    void OnMenuChange(MenuType _NewMenu, MenuType _OldMenu);
    Subscription m_MenuChange;
};

}  // namespace game
