#pragma once
// The simulated interstitial advert: a full-screen panel that reads "Skip in N" while its
// countdown runs and then offers a skip button. The advert canvas has it follow AdSimulator
// every frame (Refresh); it takes every tap while it is up.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game {

class InterstitialPanel : public ComponentT<InterstitialPanel> {
public:
    // Builds the panel (hidden) under the advert canvas.
    static InterstitialPanel* Build(Transform* canvas);

    GameObject* panel() const { return m_Panel; }
    Button* skipButton() const { return m_Skip; }

    // Shows the panel while an interstitial runs, and the skip button once it may be skipped.
    void Refresh();

private:
    Ref<GameObject> m_Panel;
    Ref<Button> m_Skip;
    Ref<Text> m_Wait;
};

}  // namespace game
