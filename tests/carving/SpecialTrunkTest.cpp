// Special trunks ridden by the carving knife: the gold trunk paying a coin per unit dug, the
// challenge trunk taking the controls away for 5 s, the rainbow trunk's digging speed and what it
// leaves to the next rail, and the text bent around a trunk.
#include <gtest/gtest.h>

#include "game/carving/ChallengeTrunkObstacle.h"
#include "game/carving/GoldTrunk.h"
#include "game/carving/RainbowTrunk.h"
#include "game/carving/TextProOnCylinder.h"
#include "game/economy/MoneyManager.h"
#include "game/track/LineSpeedControler.h"
#include "hazards/HazardScene.h"

using namespace game;
using namespace hazardtest;

namespace {

TEST_F(HazardSceneTest, AGoldTrunkPaysACoinPerUnitDug) {
    GameObject::Create("Money")->AddComponent<MoneyManager>();
    MakeWhorlix(Vector3(0, 5, -0.2f));
    Trunk* trunk = MakeTrunk(Vector3(0, 5, 0), 30.0f, "Gold");
    trunk->gameObject()->AddComponent<GoldTrunk>();
    Frames(1);
    auto* rail = trunk->GetComponent<RidableLine>();
    Ride(rail, true);
    while (!rail->isDigging)
        Frames(1);
    const int before = MoneyManager::money();
    Frames(50);  // 1 s of digging at 12 units per second
    EXPECT_NEAR(MoneyManager::money() - before, 12, 1);
    controls->GrowDrawKnife();
    Frames(10);
    const int released = MoneyManager::money();
    Frames(30);
    EXPECT_EQ(MoneyManager::money(), released);  // an open ring earns nothing
}

TEST_F(HazardSceneTest, AChallengeTrunkReleasesTheKnifeAndLocksTheControlsForFiveSeconds) {
    MakeWhorlix(Vector3(0, 5, -0.2f));
    Trunk* trunk = MakeTrunk(Vector3(0, 5, 0), 200.0f, "Challenge");
    trunk->gameObject()->AddComponent<ChallengeTrunkObstacle>();
    Frames(1);
    Ride(trunk->GetComponent<RidableLine>(), true);
    double lockedAt = -1;
    for (int i = 0; i < 100 && lockedAt < 0; ++i) {
        Frames(1);
        if (controls->controlsLocked()) lockedAt = Time::timeAsDouble();
    }
    ASSERT_GE(lockedAt, 0.0);
    EXPECT_FALSE(knife->mustBeShrinked);  // released
    controls->ShrinkDrawKnife();          // refused while locked
    EXPECT_FALSE(knife->mustBeShrinked);
    while (Time::timeAsDouble() < lockedAt + 4.9)
        Frames(1);
    EXPECT_TRUE(controls->controlsLocked());
    while (Time::timeAsDouble() < lockedAt + 5.1)
        Frames(1);
    EXPECT_FALSE(controls->controlsLocked());
    EXPECT_FALSE(knife->isDead);
}

TEST_F(HazardSceneTest, ARainbowTrunkRushesTheDiggingKnifeAndHandsTheNextRailTheNormalSpeed) {
    MakeWhorlix(Vector3(0, 5, -0.2f));
    Trunk* trunk = MakeTrunk(Vector3(0, 5, 0), 30.0f, "Rainbow");
    auto* controller = trunk->gameObject()->AddComponent<LineSpeedControler>();
    auto* rainbow = trunk->gameObject()->AddComponent<RainbowTrunk>();
    RidableLine* next = knifetest::MakeRail({{0, 5, 29.5f}, {0, 5, 120}});
    Frames(1);
    Ride(trunk->GetComponent<RidableLine>(), true);
    Frames(30);
    EXPECT_FLOAT_EQ(controller->targetSpeed, rainbow->diggingSpeed);
    EXPECT_FLOAT_EQ(controller->Acc, rainbow->diggingAcc);
    EXPECT_GT(trunk->GetComponent<RidableLine>()->v_Fixed, 14.0f);
    // Released before the end: the normal settings come back.
    controls->GrowDrawKnife();
    Frames(5);
    EXPECT_FLOAT_EQ(controller->targetSpeed, rainbow->normalSpeed);
    EXPECT_FLOAT_EQ(controller->Dcc, rainbow->normalDcc);
    controls->ShrinkDrawKnife();
    Frames(60);  // off the end, still digging: the next rail gets the normal speed
    ASSERT_EQ(knife->currentRidableLine.get(), next);
    EXPECT_FLOAT_EQ(controller->targetSpeed, rainbow->diggingSpeed);  // a stop past the end restores nothing
    EXPECT_NEAR(next->v_Fixed, rainbow->normalSpeed, 0.5f);
}

TEST(TextProOnCylinderMath, TheWidestGlyphSetsHowFarTheBendIsPushedOut) {
    const float offset = TextProOnCylinder::BendOffset(1.41421356f, 5.0f);
    EXPECT_NEAR(offset, 0.0498f, 1e-4f);
    struct Case {
        Vector3 vertex, bent;
    };
    const float R = 5.0f + offset;
    for (Case c : {Case{{0, 0.3f, 0}, {0, 0.3f, R}}, Case{{R * 1.5707963f, 0, 0}, {-R, 0, 0}},
                   Case{{-R * 1.5707963f, -1, 0}, {R, -1, 0}}}) {
        const Vector3 got = TextProOnCylinder::Bend(c.vertex, R);
        EXPECT_NEAR(got.x, c.bent.x, 1e-3f);
        EXPECT_NEAR(got.y, c.bent.y, 1e-3f);
        EXPECT_NEAR(got.z, c.bent.z, 1e-3f);
    }
}

}  // namespace
