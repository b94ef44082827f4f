/*
 * Shows or hides the shop button through its canvas group, deciding again on every menu change.
 */
#include "game/ui/ABShopButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/MenuManager.h"
#include "game/flow/MyConstants.h"
#include "game/ui/ShopValidator.h"

namespace game {

REGISTER_COMPONENT(ABShopButton);

bool ABShopButton::ShouldShow() {
    // The saved level must be at least 5; the default of 0 keeps the button hidden.
    return RemoteConfigLoader::ShopConfig.IsShopActive && Tamsor::Shop::ShopValidator::IsValid() &&
           Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0) > 4;
}

void ABShopButton::Start() {
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe([this](MenuType, MenuType) { Apply(); });
    // Sets the first state, since the subscription only reports later changes.
    Apply();
}

void ABShopButton::OnDestroy() {
    // The handler captures `this`, so it must not outlive the button.
    m_MenuChange.Unsubscribe();
}

void ABShopButton::Apply() {
    if (!m_CanvasGroup) return;
    const bool show = ShouldShow();
    m_CanvasGroup->alpha = show ? 1.0f : 0.0f;
    m_CanvasGroup->interactable = show;
    m_CanvasGroup->blocksRaycasts = show;
}

}  // namespace game
