/*
 * Tests the win variants in order of precedence and returns the first that applies.
 */
#include "game/flow/MT_GameWon.h"

#include "game/config/RemoteConfigLoader.h"
#include "game/flow/LevelManager.h"
#include "game/publisher/Zephrin.h"

namespace game {

MenuType MT_GameWon::Type() const {
    LevelManager* levels = LevelManager::instance;
    // SetLevelNumber clears the loaded flag, so a bonus level selected but not yet started does
    // not count as won.
    if (levels && levels->isBonusLevel() && levels->isLevelLoaded()) return MenuType::GAME_WON_BONUS;
    if (RemoteConfigLoader::ShopConfig.IsShopActive) {
        int g = Zephrin::GetSuccessfulGameCount();
        int f = RemoteConfigLoader::ShopConfig.DisplayFrequency;
        // f = 0 and f = -1 have their own meaning; they also keep the division defined.
        int v = f == 0 ? g : f == -1 ? 0 : g % f;
        const ShopOffer::Function* shopIsValid = ShopOffer::Find();
        // With a frequency of 3, 7 games give 7 % 3 = 1 and pass; 4 games also give 1 but are too
        // few.
        if (v == 1 && shopIsValid && (*shopIsValid)() && g > 5) return MenuType::GAME_WON_AB_SHOP;
    }
    return RemoteConfigLoader::ScoreConfig.IsScoreActive ? MenuType::GAME_WON_AB1 : MenuType::GAME_WON;
}

}  // namespace game
