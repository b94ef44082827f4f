#pragma once
// The canvas the advert panels live on: above the game and above the publisher's overlay, kept
// across scene loads, made the first time an advert is shown. Each panel follows the simulator
// by itself every frame.
#include "game/publisher/InterstitialPanel.h"
#include "game/publisher/RewardedVideoPanel.h"
#include "game/util/GameCommon.h"

namespace game {

class AdPanels : public ComponentT<AdPanels> {
public:
    // Makes the canvas and its panels in the current runtime if they do not exist yet.
    static AdPanels* Show();
    // The canvas of the current runtime, or nullptr before the first advert.
    static AdPanels* Find();

    RewardedVideoPanel* rewarded() const { return m_Rewarded.get(); }
    InterstitialPanel* interstitial() const { return m_Interstitial.get(); }

    static constexpr int kSortingOrder = 200;

    void Update() override;

private:
    Ref<RewardedVideoPanel> m_Rewarded;
    Ref<InterstitialPanel> m_Interstitial;
};

}  // namespace game
