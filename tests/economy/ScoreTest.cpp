// The running score: digging ticks and coins earn points, the best score moves only when beaten,
// the score in progress survives a relaunch and is reset after a lost run, and the score variant
// of the won screen advances the cumulated score that ranks the player.
#include <gtest/gtest.h>

#include <climits>

#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/flow/MT_GameWon.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/Zephrin.h"
#include "knife/KnifeScene.h"

using namespace game;

namespace {
struct ScoreTest : ::testing::Test {
    flowtest::TempSaves saves;
    Runtime rt;
    MenuManager* menus = nullptr;
    ScoreManager* score = nullptr;
    DrawKnifePhysics* knife = nullptr;
    std::vector<std::pair<double, double>> bests;  // (score, previous best) per level end
    Subscription bestSub = ScoreManager::OnNewBestScore.Subscribe([this](double s, double previous) {
        bests.push_back({s, previous});
    });

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        OfflinePublisher::Get().Configure(PublisherSettings::Defaults());
        knife = knifetest::MakeKnife<DrawKnifePhysics>(Vector3(0, 5, 0));
        MakeManagers();
    }
    void MakeManagers() {
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        managers->AddComponent<MoneyManager>();
        score = managers->AddComponent<ScoreManager>();
        rt.Step(1.0 / 60);
    }
    // A relaunch: the scene's managers go and come back; the saves stay.
    void Relaunch() {
        Destroy(score->gameObject());
        rt.Step(1.0 / 60);
        MakeManagers();
    }
    void Seconds(double s) { rt.Run(static_cast<int>(s * 60 + 0.5)); }
    // Digs for `s` seconds of game time, the knife reporting its start and stop.
    void DigFor(double s) {
        knife->onStartDigging.Invoke();
        Seconds(s);
        knife->onStopDigging.Invoke();
    }
    // Digs long enough for `ticks` ticks of the default tuning (one every 0.1 s, the first at once).
    void Dig(int ticks) { DigFor(0.1 * ticks - 0.05); }
    void Play() {
        menus->ChangeMenu(MenuType::START);
        menus->ChangeMenu(MenuType::GAME);
    }
};
}  // namespace

TEST_F(ScoreTest, DiggingAndCoinsEarnPoints) {
    std::vector<double> added;
    Subscription sub =
        ScoreManager::OnScoreCollected.Subscribe([&](double a, double, Vector3) { added.push_back(a); });
    Play();
    EXPECT_EQ(added, std::vector<double>{0});  // entering the game refreshes every score text
    knife->onStartDigging.Invoke();
    rt.Step(1.0 / 60);
    EXPECT_EQ(score->ScoreCurrent(), 1);  // the first point comes as digging starts
    rt.Run(54);                           // 0.92 s in all
    knife->onStopDigging.Invoke();
    EXPECT_EQ(score->ScoreCurrent(), 10);  // 10 points a second
    Seconds(1);
    EXPECT_EQ(score->ScoreCurrent(), 10);  // nothing once released

    struct Case {
        int factor, balanceChange;
        double points;
    };
    // Coins gained score change x factor; spending (or no change) scores nothing.
    const Case cases[] = {{1, 5, 5}, {3, 20, 60}, {1, -30, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.factor) + " x " + std::to_string(c.balanceChange));
        RemoteConfigLoader::ScoreConfig.ScoreOnMoneyCollected = c.factor;
        const double before = score->ScoreCurrent();
        MoneyManager::SetMoney(MoneyManager::money() + c.balanceChange);
        EXPECT_EQ(score->ScoreCurrent() - before, c.points);
    }

    // The tick follows the remote tuning: 5 points every 0.5 s.
    RemoteConfigLoader::ScoreConfig.OnDigScoreCollected = 5;
    RemoteConfigLoader::ScoreConfig.OnDigScoreFrequency = 0.5f;
    const double before = score->ScoreCurrent();
    DigFor(1.2);  // ticks at 0, 0.5 and 1 s
    EXPECT_EQ(score->ScoreCurrent() - before, 15);
}

TEST_F(ScoreTest, MoneyProductIsComputedIn64BitsAndHeldToThe32BitRange) {
    struct Case {
        std::int32_t change, factor, points;
    };
    const Case cases[] = {{5, 1, 5},
                          {-5, 1, -5},
                          {3000000, 1000, INT32_MAX},  // 3e9 wraps to a negative 32-bit product
                          {-3000000, 1000, INT32_MIN},
                          {INT32_MAX, INT32_MAX, INT32_MAX},
                          {46341, 46341, INT32_MAX}};  // just past 2^31
    for (const Case& c : cases)
        EXPECT_EQ(ScoreManager::MoneyToScore(c.change, c.factor), c.points) << c.change << " x " << c.factor;

    Play();
    RemoteConfigLoader::ScoreConfig.ScoreOnMoneyCollected = 1000;
    MoneyManager::SetMoney(3000000);
    EXPECT_EQ(score->ScoreCurrent(), INT32_MAX);  // counted, not dropped as a "negative" gain
}

TEST_F(ScoreTest, BestScoreMovesOnlyWhenBeatenAndEveryLevelEndIsAnnounced) {
    EXPECT_EQ(ScoreManager::ScoreBest(), 0);
    EXPECT_EQ(Prefs::GetString(ScoreManager::c_ScoreBestKey), "0");  // a first read writes "0"

    Play();
    Dig(30);
    menus->ChangeMenu(MenuType::GAME_OVER);
    menus->ChangeMenu(MenuType::GAME);  // revived: the score goes on
    Dig(10);                            // 40
    menus->ChangeMenu(MenuType::GAME_OVER);
    EXPECT_EQ(ScoreManager::ScoreBest(), 40);
    menus->ChangeMenu(MenuType::START);  // gave up: back to 0
    EXPECT_EQ(score->ScoreCurrent(), 0);
    menus->ChangeMenu(MenuType::GAME);
    Dig(5);
    menus->ChangeMenu(MenuType::GAME_OVER);
    EXPECT_EQ(ScoreManager::ScoreBest(), 40);  // not beaten: unchanged

    const std::vector<std::pair<double, double>> expected = {{30, 0}, {40, 30}, {5, 40}};
    EXPECT_EQ(bests, expected);
}

TEST_F(ScoreTest, ScoreInProgressSurvivesARelaunchAndIsResetAfterALostRun) {
    Play();
    Dig(25);
    menus->ChangeMenu(MenuType::GAME_WON);
    EXPECT_EQ(Prefs::GetString(ScoreManager::c_ScoreInProgressKey), "25");

    Relaunch();
    EXPECT_EQ(score->ScoreCurrent(), 25);  // the run goes on where it was saved
    Play();
    Dig(10);
    menus->ChangeMenu(MenuType::GAME_OVER);
    EXPECT_EQ(ScoreManager::ScoreInProgress(), 35);
    menus->ChangeMenu(MenuType::START);
    EXPECT_EQ(score->ScoreCurrent(), 0);
    EXPECT_FALSE(ScoreManager::HasInProgressScore());
    EXPECT_EQ(ScoreManager::ScoreBest(), 35);

    Relaunch();
    EXPECT_EQ(score->ScoreCurrent(), 0);

    // A saved score that does not read back counts as 0 and is rewritten.
    Prefs::SetString(ScoreManager::c_ScoreInProgressKey, "12,5");
    Relaunch();
    EXPECT_EQ(score->ScoreCurrent(), 0);
    EXPECT_EQ(Prefs::GetString(ScoreManager::c_ScoreInProgressKey), "0");
}

TEST_F(ScoreTest, DiggingTickStopsWithTheLevel) {
    Play();
    knife->onStartDigging.Invoke();
    Seconds(1.0);
    menus->ChangeMenu(MenuType::GAME_WON);  // the knife never reports the stop now
    const double atTheEnd = score->ScoreCurrent();
    Seconds(2.0);
    EXPECT_EQ(score->ScoreCurrent(), atTheEnd);
    menus->ChangeMenu(MenuType::GAME);
    knife->onStopDigging.Invoke();
    Seconds(1.0);
    EXPECT_EQ(score->ScoreCurrent(), atTheEnd);
}

TEST_F(ScoreTest, OnlyTheScoreVariantOfTheWonScreenAdvancesTheCumulatedScore) {
    Play();
    Dig(100);
    menus->ChangeMenu(MenuType::GAME_WON);
    ASSERT_EQ(menus->currentMenu(), MenuType::GAME_WON_AB1);
    Seconds(0.9);
    EXPECT_EQ(ScoreManager::ScoreCumulated(), 0);  // the ranking comes 1 s after the screen
    Seconds(0.2);
    EXPECT_EQ(ScoreManager::ScoreCumulated(), 100);

    menus->ChangeMenu(MenuType::GAME);
    Dig(150);  // running score 250: the whole of it is added, not only this level's 150
    menus->ChangeMenu(MenuType::GAME_WON);
    Seconds(1.1);
    EXPECT_EQ(ScoreManager::ScoreCumulated(), 350);

    // The mini-shop variant saves the score and the best, and shows no ranking.
    ShopOffer::Install([] { return true; });
    for (int i = Zephrin::GetSuccessfulGameCount(); i < 7; ++i)
        Zephrin::OnGameFinished(true, 0, "1");
    menus->ChangeMenu(MenuType::GAME);
    Dig(50);
    menus->ChangeMenu(MenuType::GAME_WON);
    ASSERT_EQ(menus->currentMenu(), MenuType::GAME_WON_AB_SHOP);
    Seconds(1.5);
    EXPECT_EQ(ScoreManager::ScoreCumulated(), 350);
    EXPECT_EQ(ScoreManager::ScoreInProgress(), 300);
    EXPECT_EQ(ScoreManager::ScoreBest(), 300);
}

TEST_F(ScoreTest, SwitchedOffTheScoreIsInert) {
    Relaunch();  // drop the managers made with the score on
    RemoteConfigLoader::ScoreConfig.IsScoreActive = false;
    Relaunch();
    EXPECT_FALSE(score->enabled());
    Play();
    Dig(20);
    MoneyManager::SetMoney(50);
    menus->ChangeMenu(MenuType::GAME_OVER);
    EXPECT_EQ(score->ScoreCurrent(), 0);
    EXPECT_FALSE(Prefs::HasKey(ScoreManager::c_ScoreInProgressKey));
    EXPECT_FALSE(Prefs::HasKey(ScoreManager::c_ScoreBestKey));
}

TEST(ScoreRankingValue, RoundsHalvesToEvenAndHoldsTo32Bits) {
    struct Case {
        double score;
        std::int32_t value;
    };
    const Case cases[] = {{2.5, 2},          {3.5, 4},           {-2.5, -2},
                          {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {1250, 1250}};
    for (const Case& c : cases)
        EXPECT_EQ(ScoreManager::ToRankingScore(c.score), c.value) << c.score;
}
