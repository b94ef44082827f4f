/*
 * Ties the active state of the hint's object to the current screen and the saved level number.
 * Awake subscribes and applies the current screen at once; later changes take the same path
 * through OnMenuChange.
 */
#include "game/config/TiltTutorial.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/MenuManager.h"
#include "game/flow/MyConstants.h"

namespace game {

REGISTER_COMPONENT(TiltTutorial);

bool TiltTutorial::ShouldShow(MenuType menu, int levelNumber) {
    return menu == MenuType::GAME && levelNumber == 0 && RemoteConfigLoader::GameplayConfig.TiltSpirals;
}

void TiltTutorial::Awake() {
    MenuManager* menus = MenuManager::instance;
    if (!menus) {
        Log::Error("TiltTutorial: no MenuManager when created; the hint never shows");
        gameObject()->SetActive(false);
        return;
    }
    // The subscription is held until OnDestroy, not until the object is hidden, so that a hidden
    // hint can still hear the change that shows it.
    m_MenuChange =
        menus->onMenuChange.Subscribe([this](MenuType now, MenuType old) { OnMenuChange(now, old); });
    // Not before the screen it belongs to: the scene loads before the first screen change.
    OnMenuChange(menus->currentMenu(), menus->oldMenu());
}

void TiltTutorial::OnDestroy() {
    m_MenuChange.Unsubscribe();
}

void TiltTutorial::OnMenuChange(MenuType _NewMenu, MenuType) {
    // Without a saved level number the default of 0 applies, so a new player counts as being on
    // the first level.
    const int level = Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0);
    gameObject()->SetActive(ShouldShow(_NewMenu, level));
}

}  // namespace game
