/*
 * Routes a tap by the type of the current menu: start the run, call the installed next-level
 * function, or reset the level and return to the title. StartGame is shared by taps and the Space
 * key, and ends in the controller's forward jump. A menu subscription made in Start drives the
 * publisher's title-screen elements.
 */
#include "game/flow/GameStarterArea.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/ControlInput.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MT_Game.h"
#include "game/flow/MT_GameOver.h"
#include "game/flow/MT_GameWon.h"
#include "game/flow/MT_Start.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/Zephrin.h"

namespace game {

REGISTER_COMPONENT(GameStarterArea);

void GameStarterArea::Start() {
    m_CanvasGroup = GetComponent<CanvasGroup>();
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
}

void GameStarterArea::OnDestroy() {
    // The subscribed lambda captures `this`, so it must not outlive the component.
    m_MenuChange.Unsubscribe();
}

void GameStarterArea::OnPointerDown(PointerEventData&) {
    if (m_CanvasGroup && !m_CanvasGroup->interactable) return;
    MenuManager* menus = MenuManager::instance;
    if (!menus) return;
    const Menu* current = menus->CurrentMenu();
    if (dynamic_cast<const MT_Start*>(current)) {
        StartGame();
    } else if (dynamic_cast<const MT_GameWon*>(current)) {
        // The function is looked up at each tap and may be absent, in which case the tap does
        // nothing.
        if (const GameWonTap::Function* goToNextLevel = GameWonTap::Find()) (*goToNextLevel)();
    } else if (dynamic_cast<const MT_GameOver*>(current)) {
        if (LevelManager::instance) LevelManager::instance->ResetLevel(false);
        menus->ChangeMenu(MenuType::START);
    }
}

void GameStarterArea::Update() {
    if (ControlInput::Current().SpaceDown()) StartGame();
}

void GameStarterArea::StartGame() {
    LevelKnife* knife = LevelKnife::Main();
    // Checked before anything changes, so a knife that is not ready leaves the menu as it is.
    if (!knife || !knife->readyToJump()) return;
    if (MenuManager::instance) MenuManager::instance->ChangeMenu(MenuType::GAME);
    // This jump stamps the frame, which keeps the controller from jumping again for the same
    // press.
    if (Controler::instance) Controler::instance->JumpForward();
}

void GameStarterArea::OnMenuChange(MenuType now, MenuType) {
    if (now == MenuType::START) {
        Zephrin::ShowCrossPromo();
        Zephrin::ShowGDPRBanner();
    } else {
        Zephrin::HideCrossPromo();
    }
}

}  // namespace game
