// Fever, both kinds: the gauge fills while the knife digs, starts the fever when full (one reward
// section inserted right after the knife's section), holds while it runs and drains when the
// knife stops; the stepped fever's ticks and levels, the continuous fever's speed-up,
// invulnerability and charge.
#include <gtest/gtest.h>

#include "flow/FlowFakes.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/Fever.h"
#include "game/economy/FeverEnd.h"
#include "game/economy/FeverGauge.h"
#include "game/economy/FeverV2.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "knife/KnifeScene.h"

using namespace game;

namespace {
// Plays both kinds of fever on a fake track and checks the gauge against simulated time at 60
// frames per second. FeverScene builds what they share: menus, a track with the knife on the
// section at index 1, a LevelManager pointing to that track, and the knife. The derived fixtures
// add their own fever, and the tests drive it through the knife: digging events for the stepped
// kind, the isDigging flag for the continuous one. Fever::steppedChosen and the remote
// configuration are static state that decides which kind may run, so TearDown resets both.
struct FeverScene : ::testing::Test {
    flowtest::TempSaves saves;
    Runtime rt;
    MenuManager* menus = nullptr;
    flowtest::FakeTrack* track = nullptr;
    DrawKnifeWhorlix* knife = nullptr;
    knifetest::KnifeParts parts;
    std::shared_ptr<Template> reward = flowtest::NamedTemplate("sec_reward");

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        // Set after the reset, so that the reset cannot undo it; with the switch off a fever
        // removes itself.
        RemoteConfigLoader::GameplayConfig.Fever = true;
        LevelSource::Install([](const std::string&) { return nullptr; });
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        track = GameObject::Create("MainPath")->AddComponent<flowtest::FakeTrack>();
        track->Fill(3);
        track->current = 1;
        LevelManager* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
        levels->mainPath = track;
        knife = knifetest::MakeKnife<DrawKnifeWhorlix>(Vector3(0, 5, 0), &parts);
        // A kinematic body is not moved by gravity or contacts, so the knife stays put while time
        // passes.
        parts.body->SetIsKinematic(true);
    }
    void TearDown() override {
        RemoteConfigLoader::ResetRecords();
        Fever::steppedChosen = false;
    }
    void Frames(int n) { rt.Run(n, 1.0 / 60); }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // a frame: 1.05 s is 63 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

struct SteppedFeverTest : FeverScene {
    Fever* fever = nullptr;
    std::vector<std::pair<int, int>> levels;
    Subscription sub;
    void SetUp() override {
        FeverScene::SetUp();
        // Must be set before the component gets its first frame, since a stepped Fever that is not
        // the chosen kind removes itself.
        Fever::steppedChosen = true;
        fever = parts.root->AddComponent<Fever>();
        fever->m_RewardSection = reward;
        sub = fever->OnFeverLevelChanged.Subscribe([this](int now, int old) {
            levels.push_back({now, old});
        });
        Frames(1);
        menus->ChangeMenu(MenuType::GAME);
    }
};
}  // namespace

TEST_F(SteppedFeverTest, TicksComeFasterAsTheGaugeFillsAndItDrainsAfterRelease) {
    knife->onStartDigging.Invoke();
    EXPECT_EQ(fever->m_FeverState, FeverState::Increase);
    EXPECT_FLOAT_EQ(fever->Progress01(), 0.1f);  // an empty gauge starts at 0.1
    EXPECT_FLOAT_EQ(fever->Frequency(), 0.28f);
    Frames(16);  // 0.267 s
    EXPECT_FLOAT_EQ(fever->Progress01(), 0.1f);
    Frames(1);  // 0.283 s: the first tick
    EXPECT_NEAR(fever->Progress01(), 0.105f, 1e-6f);

    // Released and pressed again within 1.1 s: the decrease never starts.
    knife->onStopDigging.Invoke();
    EXPECT_EQ(fever->m_FeverState, FeverState::Momentum);
    Seconds(0.8);
    EXPECT_NEAR(fever->Progress01(), 0.105f, 1e-6f);  // holds meanwhile
    knife->onStartDigging.Invoke();
    // 1.3 s have now passed since the release, so a decrease still pending from it would have
    // begun; the second press must have called it off.
    Seconds(0.5);
    EXPECT_EQ(fever->m_FeverState, FeverState::Increase);
    EXPECT_GT(fever->Progress01(), 0.105f);

    knife->onStopDigging.Invoke();
    const float held = fever->Progress01();
    // 1.05 s is just short of the 1.1 s delay and the gauge still holds; 0.1 s later the decrease
    // has begun.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(fever->Progress01(), held);
    Seconds(0.1);
    EXPECT_EQ(fever->m_FeverState, FeverState::Decrease);
    Frames(20);  // once its tick time has passed the gauge drains every frame
    // More than 0.05 in 20 frames is over ten times the 0.005 of the first filling tick, which a
    // drain at that tick's pace could not reach.
    EXPECT_LT(fever->Progress01(), held - 0.05f);
    Seconds(1);
    EXPECT_FLOAT_EQ(fever->Progress01(), 0.0f);
}

TEST_F(SteppedFeverTest, LevelsFollowTheGaugeWithExclusiveThresholds) {
    struct Case {
        float gauge;
        int level;
    };
    // The thresholds are 0.2, 0.4 and 0.7, and a gauge exactly on one still belongs to the lower
    // level. Values outside 0 to 1 give the lowest or highest level.
    const Case cases[] = {{-1, 0},    {0.2f, 0}, {0.21f, 1}, {0.4f, 1},
                          {0.41f, 2}, {0.7f, 2}, {0.71f, 3}, {5, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(Fever::LevelOf(c.gauge), c.level) << c.gauge;
    fever->SetProgress01(0.75f);
    fever->SetProgress01(0.5f);
    fever->SetProgress01(2.0f);
    EXPECT_FLOAT_EQ(fever->Progress01(), 1.0f);
    // Pairs are new level, then old. The jump from 0 to 0.75 is reported once as 3 from 0, without
    // the levels between, and 2.0 is clamped to 1 before it counts as level 3.
    EXPECT_EQ(levels, (std::vector<std::pair<int, int>>{{3, 0}, {2, 3}, {3, 2}}));
}

TEST_F(SteppedFeverTest, AFullGaugeStartsOneFeverUntilTheKnifeLeavesTheFeverEnd) {
    knife->onStartDigging.Invoke();
    // Set after digging starts, because the start lifts an empty gauge to 0.1. Only 0.005 is left
    // to fill, and 0.3 s is longer than the 0.28 s tick time at 0.1.
    fever->SetProgress01(0.995f);
    Seconds(0.3);
    EXPECT_EQ(fever->m_FeverState, FeverState::InProgress);
    EXPECT_EQ(track->inserted, std::vector<std::string>{"sec_reward@2"});  // right after the knife's section
    knife->onStopDigging.Invoke();                                         // releasing does not end it
    Seconds(2);
    EXPECT_EQ(fever->m_FeverState, FeverState::InProgress);
    EXPECT_FLOAT_EQ(fever->Progress01(), 1.0f);
    EXPECT_EQ(track->inserted.size(), 1u);

    GameObject* end = GameObject::Create("FeverEnd");
    // The trigger callback is called directly with the knife's collider, so no physics contact is
    // needed.
    end->AddComponent<FeverEnd>()->OnTriggerExit(parts.collider);
    EXPECT_EQ(fever->m_FeverState, FeverState::Completed);
    // Completed is a short state of its own: the gauge is emptied and the fever available again
    // only after a moment, here within 0.15 s.
    Seconds(0.15);
    EXPECT_EQ(fever->m_FeverState, FeverState::Available);
    EXPECT_FLOAT_EQ(fever->Progress01(), 0.0f);
    EXPECT_EQ(fever->FeverLevel(), 0);
}

TEST_F(SteppedFeverTest, ScreensEmptyTheGaugeAndForbiddenNothingTicks) {
    knife->onStartDigging.Invoke();
    Seconds(1);
    ASSERT_GT(fever->Progress01(), 0.1f);
    menus->ChangeMenu(MenuType::GAME_OVER);
    EXPECT_EQ(fever->m_FeverState, FeverState::Available);
    EXPECT_FLOAT_EQ(fever->Progress01(), 0.0f);

    menus->ChangeMenu(MenuType::GAME);
    knife->onStartDigging.Invoke();
    // Forced while the knife is digging, so ticks would go on if the state did not block them.
    fever->ForceFeverState(FeverState::Forbidden);
    const float before = fever->Progress01();
    Seconds(1);
    EXPECT_FLOAT_EQ(fever->Progress01(), before);
    // A release normally leads to Momentum; from Forbidden it must not, or the ban would end with
    // the next release.
    knife->onStopDigging.Invoke();
    EXPECT_EQ(fever->m_FeverState, FeverState::Forbidden);
}

namespace {
struct FeverV2Test : FeverScene {
    FeverV2* fever = nullptr;
    ParticleSystem* charging = nullptr;
    void SetUp() override {
        FeverScene::SetUp();
        GameObject* holder = GameObject::Create("FeverV2", parts.root->transform());
        charging = GameObject::Create("Charging", holder->transform())->AddComponent<ParticleSystem>();
        fever = holder->AddComponent<FeverV2>();
        // The gauge fills by 1/3 per second, and a decreaseSpeed of 0.5 drains it at half that
        // rate, 1/6 per second.
        fever->timeToTrigger = 3.0f;
        fever->decreaseSpeed = 0.5f;
        fever->delayBeforeExplosion = 1.0f;
        fever->rewardSection = reward;
        fever->convergingParticles = charging;
        // A straight line from 0 to 1, so the particle rate is simply loading times the maximum of
        // 40.
        fever->convergingParticlesRateOverLoading =
            AnimationCurve({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
        fever->maxConvergingParticlesRate = 40;
        Frames(1);
    }
    float ChargingRate() const { return charging->emission.rateOverTimeMultiplier(); }
};
}  // namespace

TEST_F(FeverV2Test, GaugeFillsWhileDiggingAndDrainsAtItsOwnRate) {
    knife->isDigging = true;
    Seconds(1.5);
    EXPECT_NEAR(fever->value, 0.5f, 0.01f);
    knife->isDigging = false;
    Seconds(1.5);  // half the fill rate
    // 1.5 s at 1/6 per second takes 0.25 off the 0.5 reached before. The 5 s that follow are far
    // more than the rest needs, which shows that the gauge stops at 0.
    EXPECT_NEAR(fever->value, 0.25f, 0.01f);
    Seconds(5);
    EXPECT_FLOAT_EQ(fever->value, 0.0f);
}

TEST_F(FeverV2Test, ChargingVisualsStopBeforeTheGaugeIsFull) {
    knife->isDigging = true;
    Seconds(1.0);  // a third: loading = 1 / 2
    // With 3 s to trigger and a 1 s delay before the explosion, the charge is complete after 2 s,
    // so 1 s is half of it.
    EXPECT_NEAR(fever->Loading(), 0.5f, 0.02f);
    EXPECT_NEAR(ChargingRate(), 20.0f, 1.0f);
    Seconds(1.1);  // past 2/3: the charge is complete
    // 2.1 s of the 2 s charge would be 1.05, but loading is capped at 1. The particles go silent
    // here although the fever itself starts only at 3 s.
    EXPECT_FLOAT_EQ(fever->Loading(), 1.0f);
    EXPECT_FLOAT_EQ(ChargingRate(), 0.0f);
    EXPECT_FALSE(fever->active());
}

TEST_F(FeverV2Test, FullGaugeSpeedsTheKnifeUpUntilTheFeverIsStopped) {
    knife->isDigging = true;
    Seconds(3.1);
    ASSERT_TRUE(fever->active());
    EXPECT_EQ(track->inserted, std::vector<std::string>{"sec_reward@2"});
    EXPECT_FLOAT_EQ(knife->speedFactor(), 2.0f);
    EXPECT_TRUE(knife->invulnerability);
    float value = 0;
    bool running = false;
    // The gauge is looked up from the knife alone; the return value tells that one was found, and
    // running is filled in through the reference.
    EXPECT_TRUE(FeverGauge::Read(knife, value, running));
    EXPECT_TRUE(running);

    knife->isDigging = false;  // during the fever the gauge neither drains ...
    Seconds(2);
    EXPECT_FLOAT_EQ(fever->value, 1.0f);
    knife->isDigging = true;  // ... nor starts another one
    Seconds(1);
    EXPECT_EQ(track->inserted.size(), 1u);

    fever->StopFever();
    EXPECT_FALSE(fever->active());
    EXPECT_FLOAT_EQ(knife->speedFactor(), 1.0f);
    EXPECT_FALSE(knife->invulnerability);
    Frames(1);
    // The knife is still digging, so one frame after the stop the gauge holds 1/60 s of the 3 s
    // needed: 1/180.
    EXPECT_NEAR(fever->value, 1.0f / 180, 1e-4f);  // from 0 again
}

TEST_F(FeverV2Test, SwitchedOffItTakesItsObjectAway) {
    RemoteConfigLoader::GameplayConfig.Fever = false;
    GameObject* holder = GameObject::Create("Another FeverV2", parts.root->transform());
    holder->AddComponent<FeverV2>();
    Frames(2);
    // The continuous fever removes its whole object, so the lookup by name finds nothing.
    EXPECT_EQ(parts.root->transform()->Find("Another FeverV2"), nullptr);

    RemoteConfigLoader::GameplayConfig.Fever = true;
    parts.root->AddComponent<Fever>();  // not the fever this run plays
    Frames(1);
    // The stepped fever sits on the knife's root, so it removes only its component; the root is
    // still used below.
    EXPECT_EQ(parts.root->GetComponent<Fever>(), nullptr);
    Fever::steppedChosen = true;  // the stepped one: the continuous one steps aside
    GameObject* third = GameObject::Create("Third FeverV2", parts.root->transform());
    third->AddComponent<FeverV2>();
    Frames(2);
    EXPECT_EQ(parts.root->transform()->Find("Third FeverV2"), nullptr);
}
