#pragma once
// The one global screen state. Holds the current screen and announces every accepted change
// with (new variant, variant recorded at the previous change); handlers run synchronously in
// subscription order before ChangeMenu returns. Nothing is drawn here: each interface element
// and gameplay component reacts to the event by itself.
#include <map>
#include <memory>

#include "game/flow/Menu.h"
#include "game/util/GameCommon.h"

namespace game {

class MenuManager : public ComponentT<MenuManager> {
public:
    Event<MenuType, MenuType> onMenuChange;
    static MenuManager* instance;

    // Requests the screen registered under a basic type (UNDEFINED, START, GAME, GAME_OVER,
    // GAME_WON, SHOP). Requesting the current screen again raises nothing. A variant value is not
    // a screen: it is logged and ignored.
    void ChangeMenu(MenuType newMenu);
    // The variant in force for a registered screen (the basic type itself when none is).
    MenuType GetMenuType(MenuType _Type) const;

    MenuType currentMenu() const { return m_CurrentMenu->Type(); }
    const Menu* CurrentMenu() const { return m_CurrentMenu; }
    MenuType oldMenu() const { return m_OldMenu; }
    bool isInit() const { return m_IsInit; }

    // Builds the registry; the current screen is UNDEFINED until the first change.
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<MenuType, std::unique_ptr<Menu>> m_Menus;
    const Menu* m_CurrentMenu = nullptr;
    MenuType m_OldMenu = MenuType::UNDEFINED;
    bool m_IsInit = false;
};

}  // namespace game
