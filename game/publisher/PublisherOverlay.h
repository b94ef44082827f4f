#pragma once
// What the offline publisher layer draws above the game, on a canvas of its own that outlives
// scene loads: the advert banner strip at the bottom once asked for, the house-promotion strip
// while the title screen asks for it, the consent dialog until the player answers it (its
// answer is saved), and a notice while the connection is lost. Each frame it follows the layer's
// state. F8 switches a simulated connection loss on and off.
//
// While the consent dialog is open it takes every tap (a full-screen blocker under the dialog),
// and the game's own touch reading sees nothing (IsModalOpen).
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game {

class PublisherOverlay : public ComponentT<PublisherOverlay> {
public:
    // Creates the overlay canvas in the kept scene (once per runtime) and returns it.
    static PublisherOverlay* Create();
    static bool IsModalOpen();

    void Update() override;

    GameObject* banner() const { return m_Banner; }
    GameObject* crossPromo() const { return m_CrossPromo; }
    GameObject* consent() const { return m_Consent; }
    GameObject* offlineNotice() const { return m_Offline; }
    Button* acceptButton() const { return m_Accept; }
    Button* declineButton() const { return m_Decline; }

private:
    void Build();
    // Shows what the layer's state asks for.
    void Refresh();

    Ref<GameObject> m_Banner;
    Ref<GameObject> m_CrossPromo;
    Ref<GameObject> m_Consent;
    Ref<GameObject> m_Offline;
    Ref<Button> m_Accept;
    Ref<Button> m_Decline;
};

}  // namespace game
