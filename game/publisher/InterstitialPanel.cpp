/*
 * Builds the advert panel and then mirrors AdSimulator into it. The simulator owns the countdown
 * and the showing state; the panel keeps no time of its own and reads both again on each Refresh.
 * The skip button works the same way round: it tells the simulator, and the panel closes on the
 * next Refresh that finds no interstitial showing.
 */
#include "game/publisher/InterstitialPanel.h"

#include <cmath>

#include "game/publisher/AdSimulator.h"
#include "game/publisher/Localization.h"
#include "game/publisher/PanelWidgets.h"

namespace game {

using namespace widgets;

InterstitialPanel* InterstitialPanel::Build(Transform* canvas) {
    RectTransform* root = Box("Interstitial", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(root, Color(0.06f, 0.05f, 0.09f, 0.97f));
    auto* self = root->gameObject()->AddComponent<InterstitialPanel>();
    self->m_Panel = root->gameObject();

    Label(Box("Title", root, {0, 1}, {1, 1}, {0, -200}, {-80, 120}), "pub_banner_label", 56,
          Color(0.75f, 0.75f, 0.8f, 1));
    RectTransform* poster = Box("Poster", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 900});
    Fill(poster, Color(0.95f, 0.55f, 0.2f, 1), true);
    Label(Box("Name", poster, {0, 0}, {1, 1}, {0, 0}, {-80, -80}), "pub_interstitial_title", 84,
          Color::white);
    // The countdown and the skip button share one corner of the screen, so Refresh must keep just
    // one of them active.
    self->m_Wait = Label(Box("Wait", root, {1, 1}, {1, 1}, {-200, -110}, {360, 110}), "", 44,
                         Color(0.85f, 0.86f, 0.9f, 1));
    self->m_Skip = MakeButton("Skip", root, {1, 1}, {-200, -110}, {320, 130}, "pub_interstitial_skip",
                              Color(1, 1, 1, 0.25f));
    self->m_Skip->onClick.AddListener(self, [] { AdSimulator::Get().SkipInterstitial(); });
    root->gameObject()->SetActive(false);
    return self;
}

void InterstitialPanel::Refresh() {
    const AdSimulator& ads = AdSimulator::Get();
    const bool showing = ads.interstitialShowing();
    if (m_Panel && m_Panel->activeSelf() != showing) m_Panel->SetActive(showing);
    if (!showing) return;
    const float left = ads.RemainingSeconds();
    const bool skippable = left <= 0.0f;
    if (m_Skip->gameObject()->activeSelf() != skippable) m_Skip->gameObject()->SetActive(skippable);
    if (m_Wait->gameObject()->activeSelf() == skippable) m_Wait->gameObject()->SetActive(!skippable);
    // Rounding up keeps the number above zero until skipping is possible: 4.2 seconds left reads
    // 5, and 0.3 reads 1.
    if (!skippable)
        m_Wait->SetText(Localization::instance->GetTranslation("pub_interstitial_skip_in") + " " +
                        std::to_string(static_cast<int>(std::ceil(left))));
}

}  // namespace game
