/*
 * Passes each reported load progress straight to the bar, from Awake until OnDestroy ends the
 * subscription, whose handler captures this.
 */
#include "game/flow/LoadingScreen.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/Preload.h"

namespace game {

REGISTER_COMPONENT(LoadingScreen);

void LoadingScreen::Awake() {
    m_Progress = Preload::OnSceneLoading.Subscribe([this](float progress) {
        if (m_LoadingBar) m_LoadingBar->SetFillAmount(progress);
    });
}

void LoadingScreen::OnDestroy() {
    m_Progress.Unsubscribe();
}

}  // namespace game
