/*
 * Connects a button press to a rewarded video and passes the outcome to the listeners on the same
 * object. Start hooks up both events, OnDestroy undoes them, and ShowVideo lets this component run
 * one video at a time.
 */
#include "game/publisher/RewardedVideoButton.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/Zephrin.h"

namespace game {

REGISTER_COMPONENT(RewardedVideoButton);
REGISTER_ACTION(RewardedVideoButton, "ShowVideo", &RewardedVideoButton::ShowVideo);

void RewardedVideoButton::Start() {
    m_Button = GetComponent<Button>();
    if (m_Button) m_Button->onClick.AddListener(this, [this] { ShowVideo(); });
    m_Loaded = Zephrin::SubscribeOnRewardedVideoLoaded([this](bool loaded) {
        for (IRewardedVideoListener* l : Listeners())
            l->OnRewardedVideoAvailability(loaded);
    });
}

void RewardedVideoButton::OnDestroy() {
    if (m_Button) m_Button->onClick.RemoveListener(this);
    // The handler captures a bare this, so it must not outlive the component.
    m_Loaded.Unsubscribe();
}

std::vector<IRewardedVideoListener*> RewardedVideoButton::Listeners() const {
    return gameObject()->GetComponents<IRewardedVideoListener>();
}

void RewardedVideoButton::ShowVideo() {
    if (m_Showing) return;
    // Set before the call, so that a result delivered at once still clears it.
    m_Showing = true;
    OfflinePublisher::Get().analytics().Write("rewarded_button_pressed", {{"placement", placement}});
    Zephrin::ShowRewardedVideo([self = Ref<RewardedVideoButton>(this)](bool completed) {
        // The button may be destroyed while the video runs; the result is then dropped.
        if (!self) return;
        self->m_Showing = false;
        for (IRewardedVideoListener* l : self->Listeners())
            l->OnRewardedVideoResult(completed);
    });
}

}  // namespace game
