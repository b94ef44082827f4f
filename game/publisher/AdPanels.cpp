/*
 * Creates the advert canvas on demand and refreshes its panels. Show reuses what Find returns, so
 * repeated adverts share one canvas and one pair of panels.
 */
#include "game/publisher/AdPanels.h"

#include "engine/ui/Canvas.h"

namespace game {

AdPanels* AdPanels::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto found = Runtime::Current().FindObjectsOfType<AdPanels>(true);
    return found.empty() ? nullptr : found.front();
}

AdPanels* AdPanels::Show() {
    if (AdPanels* existing = Find()) return existing;
    GameObject* root = RectTransform::CreateObject("Advert Panels");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    DontDestroyOnLoad(root);
    auto* panels = root->AddComponent<AdPanels>();
    panels->m_Rewarded = RewardedVideoPanel::Build(root->transform());
    panels->m_Interstitial = InterstitialPanel::Build(root->transform());
    return panels;
}

void AdPanels::Update() {
    // Show fills these references after AddComponent has returned, hence the tests before use.
    if (m_Rewarded) m_Rewarded->Refresh();
    if (m_Interstitial) m_Interstitial->Refresh();
}

}  // namespace game
