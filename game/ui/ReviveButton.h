#pragma once
// The game-over screen's revive: takes input only while a rewarded video can be shown, with a
// spinner turning (360 degrees per second) while it cannot. A completed video revives the knife
// (the level is rebuilt with the revive section) and play goes on; every result is reported as
// "RV_Revive". The video itself is shown by the publisher's rewarded-video button on the same
// object, which calls back here.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/publisher/IRewardedVideoListener.h"
#include "game/util/GameCommon.h"

namespace game {

class ReviveButton : public ComponentT<ReviveButton>, public IRewardedVideoListener {
public:
    template <class V>
    void Fields(V& v) {
        v("loading", loading);
        v("button", button);
    }
    Ref<Image> loading;  // the spinner
    Ref<Button> button;  // this object's button when not set

    void OnRewardedVideoLoadComplete();
    void OnRewardedVideoCompleted(bool _IsCompleted);

    void OnRewardedVideoAvailability(bool loaded) override {
        if (loaded) OnRewardedVideoLoadComplete();
    }
    void OnRewardedVideoResult(bool completed) override { OnRewardedVideoCompleted(completed); }

    // Revives and switches to the game screen; shared with RVReviveButton.
    static void Revive();
    // The "RV_Revive" report of a result.
    static void Report(const GameObject* button, bool completed);

    void OnEnable() override;
    void Update() override;

private:
    void SetInteractable(bool interactable);
};

}  // namespace game
