#pragma once
// Frame pacing of the game scene per platform: vertical sync first, then the target frame rate.
// Platforms without their own values keep their settings.
#include "game/util/GameCommon.h"

namespace game {

class FpsController : public ComponentT<FpsController> {
public:
    template <class V>
    void Fields(V& v) {
        v("TargetFpsEditor", TargetFpsEditor);
        v("vSyncCountEditor", vSyncCountEditor);
        v("TargetFpsAndroid", TargetFpsAndroid);
        v("vSyncCountAndroid", vSyncCountAndroid);
        v("TargetFpsIOS", TargetFpsIOS);
        v("vSyncCountIOS", vSyncCountIOS);
    }
    int TargetFpsEditor = 60;
    int vSyncCountEditor = 0;
    int TargetFpsAndroid = 60;
    int vSyncCountAndroid = 0;
    int TargetFpsIOS = 60;
    int vSyncCountIOS = 0;

    void Awake() override;
};

}  // namespace game
