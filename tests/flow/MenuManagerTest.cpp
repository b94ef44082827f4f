// The menu state machine: which changes raise the event, and which variant each screen reports.
#include <gtest/gtest.h>

#include "TempSaves.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MT_GameWon.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/OfflinePublisher.h"

using namespace game;

namespace {
using Change = std::pair<MenuType, MenuType>;

// Each test gets an empty save directory, a runtime and one MenuManager whose change event is
// recorded as pairs of new and old screen. A test drives ChangeMenu and then compares what Take
// returns. Member order matters: destruction runs in reverse, so the subscription goes before the
// vector its callback writes to, and the runtime goes before the save directory is removed.
struct MenuManagerTest : ::testing::Test {
    flowtest::TempSaves saves;
    Runtime rt;
    MenuManager* menus = nullptr;
    std::vector<Change> changes;
    Subscription sub;

    void SetUp() override {
        // The configuration records are static and would outlive the runtime, so they are reset
        // both here and in TearDown. A flag set by one test then can't choose the screens of the
        // next.
        RemoteConfigLoader::ResetRecords();
        menus = GameObject::Create("Menus")->AddComponent<MenuManager>();
        sub = menus->onMenuChange.Subscribe([this](MenuType now, MenuType old) {
            changes.push_back({now, old});
        });
    }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }
    // Hands over the recorded pairs and leaves the vector empty, so each expectation sees only
    // what happened since the previous call.
    std::vector<Change> Take() { return std::exchange(changes, {}); }
};
}  // namespace

TEST_F(MenuManagerTest, OnlyAcceptedChangesRaiseTheEvent) {
    EXPECT_EQ(menus->currentMenu(), MenuType::UNDEFINED);
    menus->ChangeMenu(MenuType::START);
    // Asking for the screen that is already up raises nothing, so the two calls leave a single
    // recorded pair.
    menus->ChangeMenu(MenuType::START);
    EXPECT_EQ(Take(), (std::vector<Change>{{MenuType::START, MenuType::UNDEFINED}}));
    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME);
    EXPECT_EQ(Take(), (std::vector<Change>{{MenuType::GAME, MenuType::START}}));

    // The shop screen remembers the screen it opened over and returns to its basic type.
    const MenuType remembered = menus->CurrentMenu()->BasicType();
    menus->ChangeMenu(MenuType::SHOP);
    menus->ChangeMenu(remembered);
    EXPECT_EQ(Take(),
              (std::vector<Change>{{MenuType::SHOP, MenuType::GAME}, {MenuType::GAME, MenuType::SHOP}}));

    // The capture starts just before the refused change, so the one error counted below belongs to
    // that call.
    engine::LogCapture log;
    menus->ChangeMenu(MenuType::GAME_OVER_AB1);  // a variant, not a screen
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(menus->currentMenu(), MenuType::GAME);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Callers ask for the basic GAME_OVER and the manager picks the variant. With the score on, the
// event and GetMenuType both give GAME_OVER_AB1; with it off, both give GAME_OVER.
TEST_F(MenuManagerTest, DyingShowsTheScoreVariantWhileScoreIsActive) {
    for (bool score : {true, false}) {
        RemoteConfigLoader::ScoreConfig.IsScoreActive = score;
        MenuType over = score ? MenuType::GAME_OVER_AB1 : MenuType::GAME_OVER;
        menus->ChangeMenu(MenuType::GAME);
        Take();
        menus->ChangeMenu(MenuType::GAME_OVER);
        EXPECT_EQ(Take(), (std::vector<Change>{{over, MenuType::GAME}}));
        EXPECT_EQ(menus->GetMenuType(MenuType::GAME_OVER), over);
        menus->ChangeMenu(MenuType::START);
        // The old screen in the event is the variant that was really up, not the basic type that
        // was requested.
        EXPECT_EQ(Take(), (std::vector<Change>{{MenuType::START, over}}));
    }
}

TEST_F(MenuManagerTest, BonusLevelHasItsOwnPlayAndWonScreens) {
    RemoteConfigLoader::LevelDesignConfig.BonusLevel = true;
    auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
    levels->bonusLevelname = "Bonus";
    // With offset 3, level number 3 is the bonus level, and number 4 is already an ordinary one
    // again.
    levels->offset = 3;
    levels->interval = 5;
    Prefs::SetInt("levelNumber", 2);
    levels->SetLevelNumber(3);
    levels->ResetSectionNumber();  // the bonus level streams on behind the finish
    menus->ChangeMenu(MenuType::START);
    menus->ChangeMenu(MenuType::GAME);
    menus->ChangeMenu(MenuType::GAME_WON);
    // Nothing is taken in between, so the three changes are compared in order, and each old screen
    // is the resolved variant reported just before it.
    EXPECT_EQ(Take(), (std::vector<Change>{{MenuType::START, MenuType::UNDEFINED},
                                           {MenuType::GAME_BONUS, MenuType::START},
                                           {MenuType::GAME_WON_BONUS, MenuType::GAME_BONUS}}));
    levels->SetLevelNumber(4);  // bonus done: the ordinary level 3 follows
    EXPECT_EQ(menus->GetMenuType(MenuType::GAME), MenuType::GAME);
}

// The shop variant needs an active shop, a valid offer, enough successful games and a remainder of
// 1 when the games are divided by the frequency. 7 mod 3 and 7 mod 6 are 1 and show the shop,
// while 8 mod 3 is 2 and 8 mod 2 is 0. The shop wins over the score; without it the score chooses
// between GAME_WON_AB1 and GAME_WON. The rows place the minimum number of games above 4 and no
// higher than 7.
TEST_F(MenuManagerTest, GameWonVariantFollowsShopScoreAndHistory) {
    struct Case {
        bool shopActive;
        int frequency;
        int successfulGames;
        bool shopValid;
        bool score;
        MenuType expected;
    };
    const Case cases[] = {
        {true, 3, 7, true, true, MenuType::GAME_WON_AB_SHOP},
        {true, 3, 4, true, true, MenuType::GAME_WON_AB1},   // 4 mod 3 is 1, but 4 games are not enough
        {true, 3, 7, false, true, MenuType::GAME_WON_AB1},  // nothing to offer
        {false, 3, 7, true, true, MenuType::GAME_WON_AB1},
        {true, 3, 8, true, true, MenuType::GAME_WON_AB1},
        {true, 6, 7, true, false, MenuType::GAME_WON_AB_SHOP},
        {true, 2, 8, true, false, MenuType::GAME_WON},
        {true, 0, 1, true, true, MenuType::GAME_WON_AB1},   // frequency 0 takes the count itself
        {true, -1, 7, true, true, MenuType::GAME_WON_AB1},  // frequency -1 never offers
        {true, 0, 7, true, true, MenuType::GAME_WON_AB1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "shop " << c.shopActive << ", frequency " << c.frequency << ", games "
                     << c.successfulGames << ", valid " << c.shopValid << ", score " << c.score);
        // All inputs are set before GAME_WON is requested, because the variant is chosen during
        // that change.
        RemoteConfigLoader::ShopConfig.IsShopActive = c.shopActive;
        RemoteConfigLoader::ShopConfig.DisplayFrequency = c.frequency;
        RemoteConfigLoader::ScoreConfig.IsScoreActive = c.score;
        OfflinePublisher::Get().state().successfulGames = c.successfulGames;
        // The flag is copied into the callback, so the installed step doesn't depend on the loop
        // variable. Each round replaces the previous round's step.
        ShopOffer::Install([valid = c.shopValid] { return valid; });
        menus->ChangeMenu(MenuType::GAME);
        // The way back to GAME starts from a different screen each round, so its event is dropped
        // and only the won screen is compared.
        Take();
        menus->ChangeMenu(MenuType::GAME_WON);
        EXPECT_EQ(Take(), (std::vector<Change>{{c.expected, MenuType::GAME}}));
    }
}
