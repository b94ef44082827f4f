// The loot-box finish section: the finish spiral thrown into the ending stops the lines and locks
// the controls; the ending's completion (a box paid, or its timer) completes the level, after an
// interstitial when one is due: the game-won screen, the level's coins settled, the level number
// moved on and the next level loaded. Asking for the next level removes the ending, moves the
// lines again and streams the next level in behind the finish. A player who never carves is
// parked on the end line and wins a second after leaving the trunk. On the bonus level the
// multiplier wheel sends the knife on, 1.7 s after its skip or payout.
#include <gtest/gtest.h>

#include <fstream>

#include "FinishTrack.h"
#include "engine/physics/Rigidbody.h"
#include "game/carving/BrokenSpiral.h"
#include "game/economy/GamifiedRvMutiplier.h"
#include "game/endings/ClassicEnding.h"
#include "game/endings/FinishSectionLootBoxes.h"
#include "game/endings/LevelCompletion.h"
#include "game/endings/LootBoxCoin.h"
#include "game/flow/GameStarterArea.h"
#include "game/publisher/AdSimulator.h"
#include "game/track/LineSpeedControler.h"

using namespace game;
using namespace endingstest;

namespace {

struct LootBoxFinishTest : FinishTrack {
    FinishSectionLootBoxes* finish = nullptr;

    void Start(int savedLevel = 0, bool interstitials = false) {
        Build(kLootBoxFinish, savedLevel, interstitials);
        RideTo(0);
        ASSERT_EQ(track->count(), 3);
        finish = SectionAt(2)->GetComponent<FinishSectionLootBoxes>();
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(FinishSectionLootBoxes::main.get(), finish);
        RideTo(21);                  // on the finish, its subscriptions made
        controls->UnlockControls();  // as when the start section has arrived
    }
    // A broken spiral far from every box.
    static BrokenSpiral* StraySpiral() {
        GameObject* go = GameObject::Create("BrokenSpiral");
        go->transform()->SetPosition(Vector3(0, 50, 0));
        go->AddComponent<Rigidbody>()->SetUseGravity(false);
        return go->AddComponent<BrokenSpiral>();
    }
    ClassicEnding* ending() const { return dynamic_cast<ClassicEnding*>(finish->endingHolder->ending.get()); }
    LineSpeedControler* endSpeed() const {
        return finish->endRidableLine->GetComponent<LineSpeedControler>();
    }
};
}  // namespace

TEST_F(LootBoxFinishTest, SpiralMissingEveryBoxStillEndsTheLevelAndTheNextLevelFollows) {
    Start();
    const int won = LevelCompletion::levelsWon;
    MoneyManager::SetMoney(MoneyManager::money() + 40);  // coins of the level
    finish->OnStartDigging();
    BrokenSpiral* spiral = StraySpiral();
    finish->OnBreakSpirals({spiral, nullptr});
    EXPECT_TRUE(finish->spiralThrown);
    EXPECT_EQ(finish->finishSpiral.get(), spiral);
    EXPECT_FALSE(finish->finishRidableLine->isPlaying);
    EXPECT_FALSE(finish->endRidableLine->isPlaying);
    EXPECT_TRUE(controls->controlsLocked());
    EXPECT_FALSE(ending()->lootBoxes.front()->locked());  // the ending has begun
    finish->OnBreakSpirals({StraySpiral()});              // a later break is ignored
    EXPECT_EQ(finish->finishSpiral.get(), spiral);

    Seconds(5.4);
    EXPECT_FALSE(finish->completed);
    Seconds(0.2);  // the classic ending's 5.5 s
    EXPECT_TRUE(finish->completed);
    EXPECT_EQ(menus->CurrentMenu()->BasicType(), MenuType::GAME_WON);
    EXPECT_EQ(manager->levelNumber(), 1);
    EXPECT_EQ(LevelCompletion::levelsWon, won + 1);
    EXPECT_EQ(money->levelMoney(), 0);  // settled with factor 1: the 40 coins stay, counted once
    EXPECT_EQ(manager->currentLevel()->name(), "L1");
    EXPECT_EQ(track->count(), 3);  // nothing streams until the next level is asked for

    // The game-won screen's tap.
    const GameWonTap::Function* tap = GameWonTap::Find();
    ASSERT_NE(tap, nullptr);
    (*tap)();
    finish->GoToNextLevel(0.0f);  // a second request does nothing more
    EXPECT_EQ(menus->currentMenu(), MenuType::GAME);
    EXPECT_TRUE(finish->NextLevelRequested);
    Seconds(0.45);
    EXPECT_FALSE(finish->finishRidableLine->isPlaying);
    Seconds(0.1);  // the lines move again 0.5 s later
    EXPECT_TRUE(finish->finishRidableLine->isPlaying);
    EXPECT_TRUE(finish->endRidableLine->isPlaying);
    auto* finishSpeed = finish->finishRidableLine->GetComponent<LineSpeedControler>();
    EXPECT_FLOAT_EQ(finishSpeed->targetSpeed, 32.0f);
    EXPECT_FLOAT_EQ(finishSpeed->Acc, 20.0f);
    RideTo(22);
    ASSERT_GE(track->count(), 4);
    EXPECT_EQ(NameAt(3), "L1.start");
    EXPECT_NEAR(track->path[3]->startPosition().z, track->path[2]->endPosition().z, 1e-4f);
    EXPECT_EQ(manager->levelNumber(), 1);
}

TEST_F(LootBoxFinishTest, AnOpenedBoxCompletesThroughTheInterstitial) {
    Start(0, true);
    finish->OnStartDigging();
    finish->OnBreakSpirals({StraySpiral()});
    Seconds(1.0);
    const int before = MoneyManager::money();
    LootBoxCoin* box = dynamic_cast<LootBoxCoin*>(ending()->lootBoxes.front().get());
    box->OpenLootBox();
    EXPECT_EQ(MoneyManager::money(), before + box->money);
    Seconds(3.6);  // 3.5 s after the opening
    ASSERT_TRUE(AdSimulator::Get().interstitialShowing());
    EXPECT_EQ(menus->currentMenu(), MenuType::GAME);  // the screen waits for the advert
    EXPECT_FALSE(finish->completed);
    Seconds(3.1);
    AdSimulator::Get().SkipInterstitial();
    Seconds(0.1);
    EXPECT_TRUE(finish->completed);
    EXPECT_EQ(menus->CurrentMenu()->BasicType(), MenuType::GAME_WON);
    EXPECT_EQ(manager->levelNumber(), 1);
    std::ifstream log(saveDir / "analytics.jsonl");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("FS_OnVictoryLootBox"), std::string::npos);
}

TEST_F(LootBoxFinishTest, PlayerWhoNeverCarvesIsParkedMidwayAndWinsASecondLater) {
    Start();
    finish->finishRidableLine->v_Fixed = 12.0f;
    finish->OnExitFinishRidableLine(nullptr);  // between the lines: at the end line's start
    EXPECT_TRUE(controls->controlsLocked());
    EXPECT_FLOAT_EQ(endSpeed()->targetSpeed, 0.0f);
    // From 12 to 0 over half of the 6-unit end line at the mean speed of 6, one step less.
    EXPECT_NEAR(endSpeed()->Dcc, -12.0f / (3.0f / 6.0f - Time::fixedDeltaTime()), 1e-3f);
    Seconds(0.9);
    EXPECT_FALSE(finish->completed);
    Seconds(0.2);
    EXPECT_TRUE(finish->completed);
    EXPECT_EQ(menus->CurrentMenu()->BasicType(), MenuType::GAME_WON);
}

TEST_F(LootBoxFinishTest, CarvingLeavesTheEndLineDriveToItsEndAndATooShortCutStillWins) {
    Start();
    finish->OnStartDigging();
    finish->finishRidableLine->v_Fixed = 20.0f;
    finish->OnExitFinishRidableLine(nullptr);
    EXPECT_FLOAT_EQ(endSpeed()->targetSpeed, 12.0f);
    EXPECT_NEAR(endSpeed()->Dcc, -8.0f / (6.0f / 16.0f - Time::fixedDeltaTime()), 1e-3f);
    EXPECT_FALSE(controls->controlsLocked());
    // The cut was too short to leave a spiral: nothing to throw, the level ends all the same.
    finish->OnBreakSpirals({nullptr});
    EXPECT_FALSE(finish->spiralThrown);
    EXPECT_TRUE(controls->controlsLocked());
    EXPECT_FLOAT_EQ(endSpeed()->targetSpeed, 0.0f);
    Seconds(1.1);
    EXPECT_TRUE(finish->completed);
}

TEST_F(LootBoxFinishTest, BonusWheelSendsTheKnifeOnAfterItsSkipNotAfterAVideoClosedEarly) {
    Build(kLootBoxFinish);
    auto* wheel = GameObject::Create("Bonus Won")->AddComponent<GamifiedRvMutiplier>();
    RemoteConfigLoader::LevelDesignConfig.BonusLevel = true;
    manager->bonusLevelname = "Procedural";
    manager->offset = 1;
    manager->SetLevelNumber(1);  // the bonus level comes before level 1
    ASSERT_TRUE(manager->isBonusLevel());
    manager->ResetSectionNumber();
    RideTo(0);
    finish = SectionAt(track->count() - 1)->GetComponent<FinishSectionLootBoxes>();
    ASSERT_NE(finish, nullptr);
    RideTo(track->path.back()->startPosition().z + 1.0f);
    finish->OnStartDigging();
    finish->OnBreakSpirals({StraySpiral()});
    Seconds(6.0);
    ASSERT_TRUE(finish->completed);
    EXPECT_TRUE(wheel->isPlaying);  // the bonus won screen's wheel swings

    wheel->ShowRewardedVideo();
    Seconds(1.0);
    AdSimulator::Get().CloseRewardedVideo();  // closed early: no payout, the wheel swings on
    Seconds(2.0);
    EXPECT_TRUE(wheel->isPlaying);
    EXPECT_FALSE(finish->NextLevelRequested);

    wheel->Skip();
    Seconds(1.6);
    EXPECT_FALSE(finish->NextLevelRequested);
    Seconds(0.2);  // 1.7 s after the skip
    EXPECT_TRUE(finish->NextLevelRequested);
    EXPECT_EQ(menus->currentMenu(), MenuType::GAME);
}
