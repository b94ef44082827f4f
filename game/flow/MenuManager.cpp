/*
 * Keeps one Menu object per basic type and moves between them on request. Awake has to run before
 * the current screen is read, because m_CurrentMenu is null until then.
 */
#include "game/flow/MenuManager.h"

#include "game/flow/MT_Game.h"
#include "game/flow/MT_GameOver.h"
#include "game/flow/MT_GameWon.h"
#include "game/flow/MT_Shop.h"
#include "game/flow/MT_Start.h"
#include "game/flow/MT_Undefined.h"

namespace game {

MenuManager* MenuManager::instance = nullptr;

void MenuManager::Awake() {
    instance = this;
    m_Menus[MenuType::UNDEFINED] = std::make_unique<MT_Undefined>();
    m_Menus[MenuType::START] = std::make_unique<MT_Start>();
    m_Menus[MenuType::GAME] = std::make_unique<MT_Game>();
    m_Menus[MenuType::GAME_OVER] = std::make_unique<MT_GameOver>();
    m_Menus[MenuType::GAME_WON] = std::make_unique<MT_GameWon>();
    m_Menus[MenuType::SHOP] = std::make_unique<MT_Shop>();
    m_CurrentMenu = m_Menus[MenuType::UNDEFINED].get();
    m_OldMenu = m_CurrentMenu->Type();
    m_IsInit = false;
}

void MenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuManager::ChangeMenu(MenuType newMenu) {
    auto it = m_Menus.find(newMenu);
    if (it == m_Menus.end()) {
        Log::Error("ChangeMenu(", MenuTypeName(newMenu), "): no screen is registered under this type");
        return;
    }
    const Menu* menu = it->second.get();
    // The flag lets the very first request through even when it asks for UNDEFINED, which is
    // already current.
    if (menu == m_CurrentMenu && m_IsInit) return;
    // The current screen changes before the event and m_OldMenu after it, so handlers that query
    // the manager see the new screen together with the previous variant.
    m_CurrentMenu = menu;
    onMenuChange.Invoke(m_CurrentMenu->Type(), m_OldMenu);
    m_OldMenu = m_CurrentMenu->Type();
    m_IsInit = true;
}

MenuType MenuManager::GetMenuType(MenuType _Type) const {
    auto it = m_Menus.find(_Type);
    return it == m_Menus.end() ? _Type : it->second->Type();
}

}  // namespace game
