/*
 * Builds the rewarded-video screen once and then mirrors AdSimulator onto it. The simulator holds
 * the running state and the time left; the panel keeps only references to its widgets. The close
 * button tells the simulator, and Refresh hides the panel once no video is showing.
 */
#include "game/publisher/RewardedVideoPanel.h"

#include <cmath>

#include "game/publisher/AdSimulator.h"
#include "game/publisher/Localization.h"
#include "game/publisher/PanelWidgets.h"

namespace game {

using namespace widgets;

RewardedVideoPanel* RewardedVideoPanel::Build(Transform* canvas) {
    RectTransform* root = Box("Rewarded Video", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(root, Color(0.04f, 0.04f, 0.07f, 0.97f));
    auto* self = root->gameObject()->AddComponent<RewardedVideoPanel>();
    self->m_Panel = root->gameObject();

    Label(Box("Title", root, {0, 1}, {1, 1}, {0, -200}, {-80, 120}), "pub_banner_label", 56,
          Color(0.75f, 0.75f, 0.8f, 1));
    RectTransform* screen = Box("Video", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 600});
    Fill(screen, Color(0.16f, 0.2f, 0.32f, 1), true);
    Label(Box("Name", screen, {0, 0}, {1, 1}, {0, 60}, {-60, -200}), "pub_rewarded_title", 72, Color::white);
    self->m_Countdown = Label(Box("Countdown", screen, {0, 0}, {1, 0}, {0, 130}, {0, 160}), "", 120,
                              Color(1, 0.85f, 0.2f, 1));
    RectTransform* bar = Box("Progress", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {900, 24});
    Fill(bar, Color(1, 1, 1, 0.15f), true);
    RectTransform* fill = Box("Fill", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    self->m_Progress = Fill(fill, Color(1, 0.85f, 0.2f, 1));
    // A filled image is drawn only up to its fill amount, which Refresh raises as the video runs.
    self->m_Progress->type = Image::Type::Filled;
    self->m_Progress->fillMethod = Image::FillMethod::Horizontal;
    self->m_Status = Label(Box("Status", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -340}, {960, 100}),
                           "pub_rewarded_wait", 46, Color(0.85f, 0.86f, 0.9f, 1));
    self->m_Close = MakeButton("Close", root, {1, 1}, {-110, -110}, {140, 140}, "", Color(1, 1, 1, 0.2f));
    // A symbol needs no translation, so it is set directly instead of through a text key.
    self->m_Close->GetComponentInChildren<Text>()->SetText("\u2715");
    self->m_Close->onClick.AddListener(self, [] { AdSimulator::Get().CloseRewardedVideo(); });
    root->gameObject()->SetActive(false);
    return self;
}

void RewardedVideoPanel::Refresh() {
    const AdSimulator& ads = AdSimulator::Get();
    const bool showing = ads.rewardedShowing();
    // Switches only on a change, as this runs every frame.
    if (m_Panel && m_Panel->activeSelf() != showing) m_Panel->SetActive(showing);
    if (!showing) return;
    const float left = ads.RemainingSeconds();
    const bool earned = left <= 0.0f;
    // Rounds up, so 4.2 seconds left shows 5 and 0.3 shows 1; at zero the tick takes over, so 0 is
    // never shown.
    m_Countdown->SetText(earned ? "\u2713" : std::to_string(static_cast<int>(std::ceil(left))));
    // With 30 seconds in all and 12 left this gives 1 - 12/30 = 0.6; a length of zero skips the
    // division and fills the bar.
    m_Progress->SetFillAmount(ads.rewardedSeconds > 0 ? 1.0f - left / ads.rewardedSeconds : 1.0f);
    m_Status->SetText(
        Localization::instance->GetTranslation(earned ? "pub_rewarded_done" : "pub_rewarded_wait"));
}

}  // namespace game
