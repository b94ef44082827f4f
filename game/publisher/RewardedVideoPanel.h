#pragma once
// The simulated rewarded video: a full-screen panel with a countdown and a close button present
// from the start. Closing before the countdown ends gives no reward; after it, the panel says the
// reward is earned and closing reports the video as watched. The advert canvas has it follow
// AdSimulator every frame (Refresh); it takes every tap while it is up.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game {

class RewardedVideoPanel : public ComponentT<RewardedVideoPanel> {
public:
    // Builds the panel (hidden) under the advert canvas.
    static RewardedVideoPanel* Build(Transform* canvas);

    GameObject* panel() const { return m_Panel; }
    Button* closeButton() const { return m_Close; }
    Text* countdown() const { return m_Countdown; }

    // Shows the panel while a video runs, with the seconds left.
    void Refresh();

private:
    Ref<GameObject> m_Panel;
    Ref<Button> m_Close;
    Ref<Text> m_Countdown;
    Ref<Text> m_Status;
    Ref<Image> m_Progress;
};

}  // namespace game
