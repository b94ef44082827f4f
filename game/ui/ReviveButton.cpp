/*
 * Ties a revive button to rewarded-video availability and results. Enabling and the video
 * callbacks lead to SetInteractable, which keeps button and spinner in opposite states. A
 * completed result goes through Revive and then Report.
 */
#include "game/ui/ReviveButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/Zephrin.h"

namespace game {

REGISTER_COMPONENT(ReviveButton);

void ReviveButton::OnEnable() {
    if (!button) button = GetComponent<Button>();
    SetInteractable(Zephrin::IsRewardedVideoAvailable(true));
}

void ReviveButton::SetInteractable(bool interactable) {
    if (button) button->SetInteractable(interactable);
    // The spinner should be active exactly when the button is not, so equal states mean it is out
    // of step; SetActive is called just for a real change.
    if (loading && loading->gameObject()->activeSelf() == interactable)
        loading->gameObject()->SetActive(!interactable);
}

void ReviveButton::Update() {
    // Scaled by the frame time, the turn does not depend on the frame rate: at 60 frames per
    // second it is 6 degrees a frame.
    if (loading && loading->gameObject()->activeInHierarchy())
        loading->transform()->Rotate(Vector3(0, 0, -360.0f * Time::deltaTime()));
}

void ReviveButton::OnRewardedVideoLoadComplete() {
    SetInteractable(true);
}

void ReviveButton::OnRewardedVideoCompleted(bool _IsCompleted) {
    if (_IsCompleted) {
        if (button) button->SetInteractable(false);
        if (loading) loading->gameObject()->SetActive(true);
        Revive();
    }
    // Replaces the block set above with the current availability, and does so for an unfinished
    // video too.
    SetInteractable(Zephrin::IsRewardedVideoAvailable(true));
    Report(gameObject(), _IsCompleted);
}

void ReviveButton::Revive() {
    if (LevelManager::instance) LevelManager::instance->ResetLevel(true);
    if (MenuManager::instance) MenuManager::instance->ChangeMenu(MenuType::GAME);
}

void ReviveButton::Report(const GameObject* button, bool completed) {
    // Static, so the pointer passed below stays valid after this function returns.
    static const std::vector<int> providers{0, 1};
    // Level 0 means there is no level manager. After a completed video the level has already been
    // reset here.
    const int level = LevelManager::instance ? LevelManager::instance->levelNumber() : 0;
    Zephrin::TrackCustomEvent("RV_Revive",
                              {{"ButtonName", button->name()},
                               {"IsCompleted", completed},
                               {"Level", static_cast<std::int64_t>(level)}},
                              nullptr, &providers);
}

}  // namespace game
