// The carving knife: which kills it accepts, the death sequence up to the game-over screen, the
// rail's radii on holding and releasing, the side-landing gesture, the stuck-knife jump and the
// two invulnerability switches, including the revive's count of two sections.
#include <gtest/gtest.h>

#include "KnifeScene.h"
#include "engine/core/Layers.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/track/GamePath.h"
#include "publisher/PublisherFixture.h"
#include "track/TrackFixture.h"

using namespace game;
using namespace knifetest;

namespace {

struct WhorlixTest : PublisherFixture {
    KnifeParts parts;
    DrawKnifeWhorlix* knife = nullptr;
    Controler* controls = nullptr;
    MenuManager* menus = nullptr;

    void SetUp() override {
        PublisherFixture::SetUp();
        Configure(Settings());
        Time::SetFixedDeltaTime(static_cast<float>(kStep));
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        controls = managers->AddComponent<Controler>();
        knife = MakeWhorlix();
        Frames(1);
        // Off the play screens the controller leaves shrink and grow to the test's calls.
        menus->ChangeMenu(MenuType::START);
    }
    DrawKnifeWhorlix* MakeWhorlix(Vector3 at = Vector3(0, 5, 0)) {
        return MakeKnife<DrawKnifeWhorlix>(at, &parts, Vector3::zero, [](DrawKnifeWhorlix& k) {
            k.killableAllowedKillers = {KillerType::WALL, KillerType::WATER, KillerType::CIRCULAR_BLADE};
        });
    }
    void Frames(int n) { rt.Run(n, kStep); }
};

TEST_F(WhorlixTest, KillsAreRefusedByInvulnerabilityKindResistanceAndForAKnifeThatIsNotMain) {
    struct Case {
        const char* what;
        bool invulnerable;
        int resistance;
        int strength;
        KillerType type;
        bool notMain;
    };
    for (Case c : {Case{"invulnerable, wall", true, 0, 1, KillerType::WALL, false},
                   Case{"not an allowed kind", false, 0, 1, KillerType::FIRE, false},
                   Case{"too weak", false, 5, 3, KillerType::CIRCULAR_BLADE, false},
                   Case{"a knife left from an earlier level", false, 0, 1, KillerType::WALL, true}}) {
        SCOPED_TRACE(c.what);
        knife->invulnerability = c.invulnerable;
        knife->killableResistance = c.resistance;
        if (c.notMain) LevelKnife::SetMain(nullptr);
        EXPECT_FALSE(knife->Kill(c.strength, c.type));
        EXPECT_FALSE(knife->isDead);
        LevelKnife::SetMain(knife);
    }
    // Water kills even an invulnerable knife; the next hazard of the same frame finds it dead.
    knife->invulnerability = true;
    knife->killableResistance = 0;
    EXPECT_TRUE(knife->Kill(1, KillerType::WATER));
    EXPECT_FALSE(knife->Kill(100, KillerType::WATER));
    EXPECT_TRUE(knife->isDead);
    rt.Run(70, kStep);
    EXPECT_EQ(OfflinePublisher::Get().state().gameCount, 1);
}

TEST_F(WhorlixTest, TheDeathSequenceStopsTheRailLocksTheControlsAndEndsOnTheGameOverScreen) {
    RidableLine* rail = MakeRail({{0, 5, -10}, {0, 5, 100}}, 0.35f, "Rail", false);
    parts.body->SetVelocity(Vector3(0, 0, 12));
    ASSERT_TRUE(rail->Enter(knife));
    knife->RequestShrink();
    Frames(10);
    const float diedAt = rail->x_Fixed;
    ASSERT_TRUE(knife->Kill(1, KillerType::WALL));
    EXPECT_FALSE(knife->mustBeShrinked);
    EXPECT_TRUE(controls->controlsLocked());
    EXPECT_EQ(rail->v_Fixed, 0.0f);
    EXPECT_EQ(rail->minEjectSpeed, -Mathf::Infinity);
    Frames(40);  // 0.8 s: still waiting
    EXPECT_EQ(menus->currentMenu(), MenuType::START);
    EXPECT_EQ(rail->drawKnifeFixed.get(), knife);  // held on its rail, not kicked off
    EXPECT_NEAR(rail->x_Fixed, diedAt, 0.15f);     // friction at rest only jitters it
    Frames(12);
    EXPECT_EQ(menus->currentMenu(), menus->GetMenuType(MenuType::GAME_OVER));
    EXPECT_EQ(OfflinePublisher::Get().state().gameCount, 1);
    EXPECT_EQ(OfflinePublisher::Get().state().successfulGames, 0);
    EXPECT_TRUE(controls->controlsLocked());
    Frames(60);
    EXPECT_FALSE(controls->controlsLocked());  // locked for 1 s on the game-over screen
    EXPECT_NEAR(knife->radius, 1.0f, 1e-3f);   // grown back as it died
}

TEST_F(WhorlixTest, HoldingAndReleasingUseTheRailsRadii) {
    RidableLine* rail = MakeRail({{0, 5, -10}, {0, 5, 100}}, 0.35f, "Rail", false);
    rail->radiusGrow = 1.5f;
    rail->radiusShrink1 = 0.8f;
    rail->radiusShrink2 = 0.4f;
    rail->radiusLimit = 0.6f;
    parts.body->SetVelocity(Vector3(0, 0, 12));
    ASSERT_TRUE(rail->Enter(knife));  // closes around the rail: grows to its radius
    EXPECT_FLOAT_EQ(knife->radiusLimit, 0.6f);
    Frames(50);
    EXPECT_NEAR(knife->radius, 1.5f, 1e-3f);
    controls->ShrinkDrawKnife();
    EXPECT_TRUE(knife->mustBeShrinked);
    Frames(10);  // the first stage, 0.2 s
    EXPECT_NEAR(knife->radius, 0.8f, 0.02f);
    Frames(250);  // the second stage would go to 0.4; the rail's floor holds
    EXPECT_FLOAT_EQ(knife->radius, 0.6f);
    controls->GrowDrawKnife();
    Frames(50);
    EXPECT_NEAR(knife->radius, 1.5f, 1e-3f);
}

TEST_F(WhorlixTest, ARailThatNamesNoRadiiUsesTheKnifesOwn) {
    RidableLine* plain = MakeRail({{0, 5, -10}, {0, 5, 100}}, 0.35f, "Plain", false);
    parts.body->SetVelocity(Vector3(0, 0, 12));
    controls->ShrinkDrawKnife();  // held as it lands: it closes tight at once
    ASSERT_TRUE(plain->Enter(knife));
    EXPECT_FLOAT_EQ(knife->radiusLimit, 0.0f);
    Frames(10);
    EXPECT_NEAR(knife->radius, 0.5f, 0.02f);
    controls->GrowDrawKnife();
    Frames(50);
    EXPECT_NEAR(knife->radius, 1.0f, 1e-3f);
}

TEST_F(WhorlixTest, APressWhileOpenedOnASideLandingShrinksOnlyOnceTheRingHasClosed) {
    // A thick rail beside the knife: it lands from the side.
    RidableLine* rail = MakeRail({{1.3f, 5, -10}, {1.3f, 5, 100}}, 1.4f, "Thick", false);
    Frames(30);
    parts.body->SetVelocity(Vector3(0, 0, 12));
    ASSERT_TRUE(rail->Enter(knife));
    EXPECT_TRUE(knife->isOpened);
    Frames(2);
    controls->ShrinkDrawKnife();
    Frames(5);
    EXPECT_NEAR(knife->radius, 1.0f, 1e-3f);  // not yet
    EXPECT_GT(knife->opening, 0.0f);
    Frames(25);  // open 0.25 s, close 0.25 s: closed now, and the shrink started
    EXPECT_FALSE(knife->isOpened);
    EXPECT_LT(knife->radius, 0.95f);
}

TEST_F(WhorlixTest, AKnifeAtRestOffTheTrackGetsAnotherJump) {
    EXPECT_EQ(knife->jumpsAvailable, 1);
    knife->jumpsAvailable = 0;
    parts.body->SetVelocity(Vector3::zero);
    Frames(24);  // 0.48 s
    EXPECT_EQ(knife->jumpsAvailable, 0);
    Frames(6);
    EXPECT_EQ(knife->jumpsAvailable, 1);
    Frames(30);
    EXPECT_EQ(knife->jumpsAvailable, 1);  // one at a time
}

TEST_F(WhorlixTest, TimedInvulnerabilityShowsTheShieldAndRestores) {
    knife->StartInvulnerability(1.0f, 0.5f);
    Frames(20);
    EXPECT_FALSE(knife->invulnerability);
    Frames(10);
    EXPECT_TRUE(knife->invulnerability);
    EXPECT_EQ(parts.mesh->layer(), Layers::NameToLayer("DrawKnifeInvulnerable"));
    Frames(50);
    EXPECT_FALSE(knife->invulnerability);
    EXPECT_EQ(parts.mesh->layer(), Layers::NameToLayer("DrawKnife"));
    knife->StartInvulnerability();  // for good
    Frames(500);
    EXPECT_TRUE(knife->invulnerability);
}

// A revive's invulnerability counts sections on the main track.
struct ReviveInvulnerabilityTest : WhorlixTest {
    GamePath* path = nullptr;
    Section* first = nullptr;
    Section* second = nullptr;
    Section* third = nullptr;
    void SetUp() override {
        WhorlixTest::SetUp();
        GameObject* flow = GameObject::Create("Flow");
        flow->SetActive(false);
        LevelManager* levels = flow->AddComponent<LevelManager>();
        path = GameObject::Create("MainPath")->AddComponent<GamePath>();
        path->autoStreaming = false;
        levels->mainPath = path;
        flow->SetActive(true);
        levels->SetEnabled(false);  // only its track is wanted
        first = tracktest::Put(*path, tracktest::Straight("S0", 0, 40), 0);
        second = tracktest::Put(*path, tracktest::Straight("S1", 0, 40), 1);
        third = tracktest::Put(*path, tracktest::Straight("S2", 0, 40), 2);
    }
    void Change(Section* to, Section* from) { path->onSectionChanged.Invoke(to, from); }
};

TEST_F(ReviveInvulnerabilityTest, StartsAfterTheDelayAndEndsAtTheSecondCountedSectionChange) {
    ASSERT_TRUE(knife->StartInvulnerability(2, 1.5f));
    Frames(70);
    EXPECT_FALSE(knife->invulnerability);
    Frames(10);  // 1.6 s
    EXPECT_TRUE(knife->invulnerability);
    Change(second, first);
    Change(first, second);  // back onto the revive section: not counted
    EXPECT_TRUE(knife->invulnerability);
    Change(third, second);
    EXPECT_FALSE(knife->invulnerability);
    Frames(100);
    EXPECT_FALSE(knife->invulnerability);
}

TEST_F(ReviveInvulnerabilityTest, TwoSectionsPassedBeforeTheDelayCancelThePendingStart) {
    knife->StartInvulnerability(2, 1.5f);
    Frames(25);
    Change(second, first);
    Frames(25);
    Change(third, second);  // 1 s: the count is over before the shield came
    EXPECT_FALSE(knife->invulnerability);
    Frames(100);  // well past 1.5 s
    EXPECT_FALSE(knife->invulnerability);
    EXPECT_EQ(parts.mesh->layer(), Layers::NameToLayer("DrawKnife"));
}

}  // namespace
