#pragma once
// What the offline publisher layer draws above the game, on a canvas of its own that outlives
// scene loads: the advert banner strip at the bottom once asked for, the house-promotion strip
// while the title screen asks for it, the consent dialog (ConsentDialog) until the player answers
// it, and a notice while the connection is lost. Each frame it shows and hides its panels as the
// layer's state says; it holds no state of its own. The development key that simulates a lost
// connection sits on the same canvas (DisconnectionKey).
//
// One per runtime, found through the runtime: Create makes it the first time and returns it after.
// In a landscape window the panels scale by the screen's height, so all of them fit.
#include "game/publisher/ConsentDialog.h"
#include "game/util/GameCommon.h"

namespace game {

class PublisherOverlay : public ComponentT<PublisherOverlay> {
public:
    // Creates the overlay canvas in the kept scene (once per runtime) and returns it.
    static PublisherOverlay* Create();

    void Update() override;

    GameObject* banner() const { return m_Banner; }
    GameObject* crossPromo() const { return m_CrossPromo; }
    GameObject* consent() const { return m_Consent ? m_Consent->gameObject() : nullptr; }
    ConsentDialog* consentDialog() const { return m_Consent; }
    GameObject* offlineNotice() const { return m_Offline; }

private:
    void Build();
    // Shows what the layer's state asks for.
    void Refresh();
    // Scales the panels by the screen's shorter side (relative to the portrait reference).
    void FitToScreen();

    Ref<GameObject> m_Banner;
    Ref<GameObject> m_CrossPromo;
    Ref<ConsentDialog> m_Consent;
    Ref<GameObject> m_Offline;
};

}  // namespace game
