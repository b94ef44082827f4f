// The progress gauge of the won screens: each won level adds a step, a full stage completes and
// pays its reward as the screen is left, the record is saved at once; both schemes across their
// stage boundaries, and a damaged record.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include "engine/assets/Assets.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ProgressJauge.h"
#include "game/flow/MenuManager.h"

using namespace game;

namespace {
// Makes a stage in memory: max is the number of won levels that fill it, and key is the text key
// its displayed name is looked up with.
std::shared_ptr<ProgressRewardData> Stage(int max, ProgressRewardType type, int amount,
                                          const std::string& key = "Progress_Chest") {
    auto stage = Assets::Create<ProgressRewardData>("stage");
    stage->m_ProgressMax = max;
    stage->m_Type = type;
    stage->m_RewardAmount = amount;
    stage->m_ProgressText = key;
    return stage;
}

// SetUp only prepares the configuration and the stages; Make builds the managers and the gauge.
// The split lets a test write a saved record or change the configuration before the gauge exists.
struct ProgressTest : ::testing::Test {
    flowtest::TempSaves saves;
    Runtime rt;
    MenuManager* menus = nullptr;
    ProgressJauge* gauge = nullptr;
    Image* before = nullptr;
    Image* animated = nullptr;
    Text* value = nullptr;
    Text* title = nullptr;
    Text* name = nullptr;
    std::vector<const ProgressData*> collected;
    Subscription sub =
        ProgressJauge::OnRewardCollected.Subscribe([this](const ProgressData* d) { collected.push_back(d); });

    std::shared_ptr<ProgressDatas> rewards = Assets::Create<ProgressDatas>("rewards");
    std::shared_ptr<ProgressDatas> worlds = Assets::Create<ProgressDatas>("worlds");
    std::shared_ptr<ProgressRewardData> fallback = Stage(5, ProgressRewardType::COINS, 300);

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        RemoteConfigLoader::ScoreConfig.IsScoreActive = false;  // the plain won screen: 0.1 s delay
        // Three wins complete the first stage for 200 coins, and two more the second, whose amount
        // of 2 is a multiplier and not coins.
        rewards->m_ProgressDatas = {Stage(3, ProgressRewardType::COINS, 200),
                                    Stage(2, ProgressRewardType::MULTIPLIER, 2, "Progress_Multiplier")};
        // Each world takes a single win and carries no coins, so only the moving from one to the
        // next is tested.
        for (const char* world : {"World_Forest", "World_Desert", "World_Ice"})
            worlds->m_ProgressDatas.push_back(Stage(1, ProgressRewardType::COINS, 0, world));
    }
    void Make() {
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        managers->AddComponent<MoneyManager>();
        GameObject* screen = RectTransform::CreateObject("Progress");
        auto child = [&](const char* n) { return RectTransform::CreateObject(n, screen->transform()); };
        before = child("Before")->AddComponent<Image>();
        animated = child("Fill")->AddComponent<Image>();
        value = child("Value")->AddComponent<Text>();
        title = child("Title")->AddComponent<Text>();
        name = child("Name")->AddComponent<Text>();
        gauge = screen->AddComponent<ProgressJauge>();
        // The order matters: ZoningPoolIndex picks from this list, and index 1 is the worlds.
        gauge->m_ProgressDatas = {rewards, worlds};
        gauge->m_DefaultProgressData = fallback;
        gauge->m_ProgressImageInit = before;
        gauge->m_ProgressImage = animated;
        gauge->m_ProgressTextValue = value;
        gauge->m_NextUnlockText = title;
        gauge->m_ProgressStepName = name;
        // The first frame runs only after the fields are wired.
        rt.Step(1.0 / 60);
        menus->ChangeMenu(MenuType::START);
    }
    // Entering GAME also leaves a won screen that is still up, so a second Win in a row first pays
    // whatever the previous one completed.
    void Win() {
        menus->ChangeMenu(MenuType::GAME);
        menus->ChangeMenu(MenuType::GAME_WON);
    }
    void Seconds(double s) { rt.Run(static_cast<int>(s * 60 + 0.5)); }
    // The raw text of the record, empty as long as nothing has been saved.
    static std::string Saved() { return Prefs::GetString(ProgressSystem::c_ProgressSaveKey); }
};
}  // namespace

TEST_F(ProgressTest, RewardStageFillsCompletesAndPaysWhenTheScreenIsLeft) {
    // Two of three steps done, so the next win completes the stage.
    Prefs::SetString(ProgressSystem::c_ProgressSaveKey, R"({"ProgressIndex":0,"CurrentProgress":2})");
    // The confetti is placed in front of the main camera, so this test needs one.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    Make();
    MoneyManager::SetMoney(1000);
    Win();
    EXPECT_EQ(value->text(), "2/3");  // the state before this level
    EXPECT_NEAR(before->fillAmount(), 2.0f / 3, 1e-5f);
    EXPECT_NEAR(animated->fillAmount(), 2.0f / 3, 1e-5f);
    EXPECT_EQ(title->text(), "NEW UNLOCK");
    EXPECT_EQ(name->text(), "Coin chest");
    // The third step fills the stage, so the record already points at stage 1 with no progress
    // while the screen still shows 2/3.
    EXPECT_EQ(Saved(), R"({"ProgressIndex":1,"CurrentProgress":0})");  // saved before any animation

    // 1.1 s after the win the fill is under way between 2/3 and 1; at 1.65 s, after the next wait,
    // it is full.
    Seconds(0.1 + 0.5 + 0.5);
    EXPECT_GT(animated->fillAmount(), 2.0f / 3);
    EXPECT_LT(animated->fillAmount(), 1.0f);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(animated->fillAmount(), 1.0f);
    EXPECT_EQ(value->text(), "Unlocked!");
    EXPECT_TRUE(gauge->progressToDisplay()->IsProgressDisplayed);
    // The completion's confetti goes up in front of the camera, over the won scene.
    int bursting = 0;
    for (ParticleSystem* p : Runtime::Current().FindObjectsOfType<ParticleSystem>())
        if (p->isPlaying()) ++bursting;
    EXPECT_EQ(bursting, 1);
    EXPECT_EQ(MoneyManager::money(), 1000);  // paid on leaving, not when full
    EXPECT_TRUE(collected.empty());

    menus->ChangeMenu(MenuType::GAME);
    EXPECT_EQ(MoneyManager::money(), 1200);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0], rewards->m_ProgressDatas[0].get());
    // Once collected nothing is left to display, so leaving again cannot pay the same stage twice.
    EXPECT_FALSE(gauge->progressToDisplay().has_value());

    // The multiplier stage only shows its progress: completing it pays nothing.
    Win();
    // The stage needs two steps. The second win completes it, and leaving then reports it as
    // collected although the balance stays at 1200.
    Win();
    menus->ChangeMenu(MenuType::GAME);
    EXPECT_EQ(MoneyManager::money(), 1200);
    EXPECT_EQ(collected.size(), 2u);
    // Past the last stage the default stage repeats for ever.
    Win();
    // Index 2 is past the two stages of the list, so the default stage with its 5 steps is shown.
    // The text gives the state before this win, and the record already counts it.
    EXPECT_EQ(value->text(), "0/5");
    EXPECT_EQ(Saved(), R"({"ProgressIndex":2,"CurrentProgress":1})");
}

TEST_F(ProgressTest, LeavingBeforeTheAnimationShowsTheCompletionOnce) {
    Prefs::SetString(ProgressSystem::c_ProgressSaveKey, R"({"ProgressIndex":0,"CurrentProgress":2})");
    Make();
    Win();
    rt.Step(1.0 / 60);
    menus->ChangeMenu(MenuType::GAME);  // before the fill has started
    EXPECT_EQ(value->text(), "Unlocked!");
    EXPECT_EQ(MoneyManager::money(), 200);
    // Longer than the delay and the fill together, so an animation still running after the screen
    // was left would have had time to pay again.
    Seconds(3);
    EXPECT_EQ(MoneyManager::money(), 200);
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(ProgressTest, OnlyAWonLevelCounts) {
    Make();
    struct Step {
        MenuType to;
        const char* saved;
    };
    // Losing, reviving and the bonus level's won screen leave the gauge; the next win counts once.
    const Step steps[] = {
        {MenuType::GAME, ""},
        {MenuType::GAME_OVER, ""},
        {MenuType::GAME, ""},
        {MenuType::GAME_WON, R"({"ProgressIndex":0,"CurrentProgress":1})"},
        {MenuType::GAME, R"({"ProgressIndex":0,"CurrentProgress":1})"},
        {MenuType::GAME_WON_BONUS, R"({"ProgressIndex":0,"CurrentProgress":1})"},
    };
    // The record is compared after each step, so a step that should not count is caught where it
    // happens and not only at the end.
    for (const Step& s : steps) {
        if (s.to == MenuType::GAME_WON_BONUS)
            menus->onMenuChange.Invoke(MenuType::GAME_WON_BONUS, MenuType::GAME_BONUS);
        else
            menus->ChangeMenu(s.to);
        EXPECT_EQ(Saved(), s.saved) << MenuTypeName(s.to);
    }
}

TEST_F(ProgressTest, ZoningWorldsCycle) {
    // Must be set before Make, so that the gauge starts on the worlds.
    RemoteConfigLoader::VisualConfig.ZoningPoolIndex = 1;
    Prefs::SetString(ProgressSystem::c_ProgressSaveKey, R"({"ProgressIndex":2,"CurrentProgress":0})");
    Make();
    Win();
    EXPECT_EQ(title->text(), "Next World!");
    EXPECT_EQ(name->text(), "Ice");
    // The index is saved as 3, one past the last world, and is not wrapped here.
    EXPECT_EQ(Saved(), R"({"ProgressIndex":3,"CurrentProgress":0})");  // the third world done
    Seconds(2);
    EXPECT_EQ(value->text(), "Let's travel!");
    menus->ChangeMenu(MenuType::GAME);
    Win();
    EXPECT_EQ(name->text(), "Forest");  // back to the first world
    // The saved 3 wrapped round to world 0, Forest, and this win moved it on to 1.
    EXPECT_EQ(Saved(), R"({"ProgressIndex":1,"CurrentProgress":0})");
}

TEST_F(ProgressTest, DamagedRecordIsReplacedByAFreshOne) {
    // Three kinds of damage: text that does not parse, valid JSON of the wrong shape, and a proper
    // record whose index is negative.
    for (const char* damaged : {"{ProgressIndex:", "[1,2]", R"({"ProgressIndex":-4,"CurrentProgress":1})"}) {
        SCOPED_TRACE(damaged);
        Prefs::SetString(ProgressSystem::c_ProgressSaveKey, damaged);
        ProgressSystemReward system(rewards, fallback);
        // Capturing starts after the system is constructed, so the message has to come from the
        // first reading of progressSave().
        LogCapture log;
        EXPECT_EQ(system.progressSave().ProgressIndex, 0);
        EXPECT_EQ(system.progressSave().CurrentProgress, 0);
        EXPECT_TRUE(log.Contains("ProgressSave: the saved progress")) << testing::PrintToString(log.Texts());
        // The fresh record is written back at once, so the damaged text is not met again at the
        // next start.
        EXPECT_EQ(Saved(), R"({"ProgressIndex":0,"CurrentProgress":0})");
        EXPECT_EQ(system.GetCurrentProgressData(), rewards->m_ProgressDatas[0]);
    }
}
