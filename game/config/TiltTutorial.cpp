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
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
    else
        Log::Error("TiltTutorial: no MenuManager when created; the hint never shows");
}

void TiltTutorial::OnDestroy() {
    m_MenuChange.Unsubscribe();
}

void TiltTutorial::OnMenuChange(MenuType _NewMenu, MenuType) {
    const int level = Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0);
    gameObject()->SetActive(ShouldShow(_NewMenu, level));
}

}  // namespace game
