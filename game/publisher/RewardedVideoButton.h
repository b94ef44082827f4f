#pragma once
// The publisher layer's rewarded-video button: on a press of the button on its object it shows a
// rewarded video and hands the result to the components of the object that listen for it
// (IRewardedVideoListener: the revive buttons, the mini shop's reward button); it also passes on
// when a video becomes loadable or none can be shown. It reports no placement (the game does).
#include <string>

#include "engine/ui/Button.h"
#include "game/publisher/IRewardedVideoListener.h"
#include "game/util/GameCommon.h"

namespace game {

class RewardedVideoButton : public ComponentT<RewardedVideoButton> {
public:
    template <class V>
    void Fields(V& v) {
        v("placement", placement);
    }
    std::string placement;  // a label for the analytics log

    // Shows a video now (the button's press does the same).
    void ShowVideo();
    bool showing() const { return m_Showing; }

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<IRewardedVideoListener*> Listeners() const;

    Ref<Button> m_Button;
    Subscription m_Loaded;
    bool m_Showing = false;
};

}  // namespace game
