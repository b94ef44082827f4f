/*
 * Opens a named screen once the game has come up. BeginUiRun adds a pre-update hook that waits for
 * the START menu and a knife ready to jump, then removes the hook and hands the name to Open. Open
 * gets there through menu changes, changed counters or the publisher's calls, and does nothing for
 * a name it does not know.
 */
#include "game/ui/ScreenPreview.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/flow/GameStarterArea.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/AdSimulator.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/Shop.h"
#include "game/publisher/Zephrin.h"
#include "game/ui/SettingsPanel.h"

namespace game {

const std::vector<std::string>& PreviewScreens() {
    // Apart from "title", which BeginUiRun answers by doing nothing, each name has its branch in
    // Open; a new screen needs both.
    static const std::vector<std::string> names = {"title",    "settings",    "game",  "game-over",
                                                   "game-won", "shop-offer",  "bonus", "shop",
                                                   "rewarded", "interstitial"};
    return names;
}

namespace {
// Plays the level on to its end as far as the screens see it: the won screen of the level.
void Win() {
    MenuManager* menus = MenuManager::instance;
    // Passes through GAME, so the won screen is entered from play and not straight from the title.
    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME_WON);
}

void Open(const std::string& screen) {
    MenuManager* menus = MenuManager::instance;
    if (screen == "settings") {
        for (SettingsPanel* panel : Runtime::Current().FindObjectsOfType<SettingsPanel>(true))
            panel->Open();
    } else if (screen == "game") {
        for (GameStarterArea* area : Runtime::Current().FindObjectsOfType<GameStarterArea>(true))
            area->StartGame();
    } else if (screen == "game-over") {
        menus->ChangeMenu(MenuType::GAME);
        menus->ChangeMenu(MenuType::GAME_OVER);
    } else if (screen == "game-won") {
        Win();
    } else if (screen == "shop-offer") {
        // Seven won games: the shop variant's turn (every second game, past five).
        OfflinePublisher::Get().state().successfulGames = 7;
        Win();
    } else if (screen == "bonus") {
        LevelManager* levels = LevelManager::instance;
        // Stays on the current level if it is a bonus level already. The limit of 64 steps ends
        // the search when no bonus level turns up, and the error below reports it.
        for (int tries = 0; levels && !levels->isBonusLevel() && tries < 64; ++tries)
            levels->SetLevelNumber(levels->levelNumber() + 1);
        if (!levels || !levels->isBonusLevel()) {
            Log::Error("--screen bonus: no bonus level follows (the cohort has bonus levels off?)");
            return;
        }
        levels->ResetSectionNumber();
        Win();
    } else if (screen == "shop") {
        // The shop can be shown once it is initialised; before that the preview leaves the title
        // as it is.
        if (Tamsor::Shop::Shop::IsInit()) Tamsor::Shop::Shop::Show(nullptr);
    } else if (screen == "rewarded") {
        Zephrin::ShowRewardedVideo([](bool) {});
    } else if (screen == "interstitial") {
        // Both settings have to be in place before the call that shows the interstitial.
        AdSimulator::Get().interstitialSeconds = 3.0f;
        OfflinePublisher::Get().interstitialConditionsSet = false;  // no waiting for the conditions
        Zephrin::ShowInterstitial([](bool) {}, false);
    }
}
}  // namespace

void BeginUiRun(const UiOptions& options) {
    if (options.screen.empty() || options.screen == "title") return;
    // The callback needs the hook's id to remove it, but the id exists only after AddHook returns.
    // The shared int carries it over and outlives this function.
    auto hook = std::make_shared<int>(0);
    *hook = Runtime::Current().AddHook(Phase::PreUpdate, [screen = options.screen, hook] {
        MenuManager* menus = MenuManager::instance;
        LevelKnife* knife = LevelKnife::Main();
        // Until all of these hold in the same frame, the hook stays and tries again on the next
        // one.
        if (!menus || menus->currentMenu() != MenuType::START || !knife || !knife->readyToJump()) return;
        Runtime::Current().RemoveHook(*hook);
        Open(screen);
    });
}

}  // namespace game
