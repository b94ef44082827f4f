// The knife's companions: the ring line's start point and its growing in while the knife digs,
// the repeller's push away from its axis, and the digging-speed experiment: where it applies, and
// the digging time its trunks share, counted once per frame.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/carving/RainbowTrunk.h"
#include "game/knife/DrawKnifeRingLine.h"
#include "game/knife/IncreaseSpeedWhenDiggingAbTest.h"
#include "game/knife/Repeller.h"
#include "game/track/LineSpeedControler.h"
#include "hazards/HazardScene.h"

using namespace game;
using namespace hazardtest;

namespace {

TEST(DrawKnifeRingLineMath, TheLineStartsAtTheOutlinePointNearestTo120DegreesFromUp) {
    // A 24-point circle whatever its first point: the start is the point toward (-0.866, -0.5).
    for (float first : {0.0f, 37.0f, 200.0f}) {
        SCOPED_TRACE(first);
        const std::vector<Vector2> circle = MyLib::GetCirclePoints(0.5f, 24, first, true);
        const Vector2 start = circle[static_cast<size_t>(DrawKnifeRingLine::StartIndex(circle))];
        EXPECT_LE(Vector2::Angle(start, Vector2(-0.866f, -0.5f)), 7.5f + 1e-3f);
    }
    // Ties go to the first point.
    EXPECT_EQ(DrawKnifeRingLine::StartIndex({{-1, 0}, {0, -1}}), 0);
}

TEST_F(HazardSceneTest, TheRingLineGrowsInWhileTheKnifeDigs) {
    MakeWhorlix(Vector3(0, 5, -0.2f));
    GameObject* holder = GameObject::Create("RingLine", knife->transform());
    auto* line = holder->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    auto* ring = holder->AddComponent<DrawKnifeRingLine>();
    Trunk* trunk = MakeTrunk(Vector3(0, 5, 0), 30.0f);
    Frames(1);
    EXPECT_EQ(ring->drawKnife.get(), knife);
    auto radius = [&] {
        float r = 0.0f;
        for (Vector3 p : line->positions())
            r = std::max(r, p.magnitude());
        return r;
    };
    Ride(trunk->GetComponent<RidableLine>(), false);
    Frames(20);
    EXPECT_FLOAT_EQ(ring->scale, 0.0f);
    EXPECT_FLOAT_EQ(radius(), 0.0f);  // invisible while not digging
    controls->ShrinkDrawKnife();
    while (!knife->isDigging)
        Frames(1);
    Frames(static_cast<int>(ring->showDuration / kStep) + 1);
    EXPECT_FLOAT_EQ(ring->scale, 1.0f);
    // Around the trunk (diameter 1) with the default offset of 1: the unit outline times 2.
    EXPECT_NEAR(radius(), 0.5f * (1.0f + ring->offset), 1e-3f);
    controls->GrowDrawKnife();
    Frames(30);
    EXPECT_FLOAT_EQ(ring->scale, 0.0f);
}

TEST(RepellerMath, PushesAlongItsRightAxisAwayFromItsAxis) {
    Runtime rt;
    GameObject* go = GameObject::Create("Wind");
    go->transform()->SetPosition(Vector3(0, 2, 10));
    auto* repeller = go->AddComponent<Repeller>();
    struct Case {
        Vector3 point, push;
    };
    for (Case c :
         {Case{{1.5f, 2, 14}, {1, 0, 0}}, Case{{-0.5f, 5, 3}, {-1, 0, 0}}, Case{{0, 9, 12}, {0, 0, 0}}}) {
        const Vector3 got = repeller->PushDirection(c.point);
        knifetest::ExpectVec(got, c.push);
    }
    // Turned a quarter about y, its right axis is world -z.
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    knifetest::ExpectVec(repeller->PushDirection(Vector3(3, 2, 8)), Vector3(0, 0, -1));
}

TEST_F(HazardSceneTest, ARepellerZonePushesAFreeBodyOutOfTheWay) {
    GameObject* zone = MakeTriggerBox("Wind", Vector3(0, 0, 0), Vector3(10, 10, 10));
    zone->AddComponent<Repeller>()->acceleration = 40.0f;
    GameObject* shaving = GameObject::Create("Shaving");
    shaving->transform()->SetPosition(Vector3(0.5f, 0, 0));
    auto* body = shaving->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    shaving->AddComponent<BoxCollider>();
    Frames(26);  // about half a second in the zone
    EXPECT_GT(body->velocity().x, 15.0f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
}

struct SpeedExperimentTest : HazardSceneTest {
    // A rail with a 12 controller and the experiment, through its first frame.
    IncreaseSpeedWhenDiggingAbTest* Make(float targetSpeed = 12.0f, bool rainbow = false) {
        RidableLine* rail = knifetest::MakeRail({{0, 0, 0}, {0, 0, 50}}, 0.35f, "Rail", false);
        rail->gameObject()->AddComponent<LineSpeedControler>()->targetSpeed = targetSpeed;
        if (rainbow) rail->gameObject()->AddComponent<RainbowTrunk>();
        Ref<IncreaseSpeedWhenDiggingAbTest> experiment =
            rail->gameObject()->AddComponent<IncreaseSpeedWhenDiggingAbTest>();
        Frames(1);
        return experiment.get();  // none once it has removed itself
    }
};

TEST_F(SpeedExperimentTest, ItAppliesOnlyWithItsSwitchOnExactly12AndNoRainbow) {
    struct Case {
        const char* what;
        bool on;
        float target;
        bool rainbow;
        bool stays;
    };
    for (Case c :
         {Case{"switch off", false, 12.0f, false, false}, Case{"on, 12", true, 12.0f, false, true},
          Case{"on, 12.5", true, 12.5f, false, false}, Case{"on, rainbow", true, 12.0f, true, false}}) {
        SCOPED_TRACE(c.what);
        RemoteConfigLoader::GameplayConfig.IncreaseSpeedWhenCarving = c.on;
        EXPECT_EQ(Make(c.target, c.rainbow) != nullptr, c.stays);
    }
}

TEST_F(SpeedExperimentTest, TrunksShareOneDiggingTimeCountedOncePerFrame) {
    RemoteConfigLoader::GameplayConfig.IncreaseSpeedWhenCarving = true;
    IncreaseSpeedWhenDiggingAbTest::diggingTime = 0.0f;
    MakeWhorlix(Vector3(0, 5, 0));
    IncreaseSpeedWhenDiggingAbTest* a = Make();
    IncreaseSpeedWhenDiggingAbTest* b = Make();
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->speedControler->Acc, a->acc);
    // Both rails in view carry the knife (as rails handing it over do) while it digs for 1 s.
    a->speedControler->ridableLine()->drawKnife = knife;
    b->speedControler->ridableLine()->drawKnife = knife;
    knife->isDigging = true;
    Frames(50);
    EXPECT_NEAR(IncreaseSpeedWhenDiggingAbTest::diggingTime, 1.0f, 1e-3f);
    // Linear from 12 to 20 over 4 s: a quarter of the way.
    EXPECT_NEAR(a->speedControler->targetSpeed, 14.0f, 0.05f);
    EXPECT_NEAR(b->speedControler->targetSpeed, 14.0f, 0.05f);
    controls->ShrinkDrawKnife();
    controls->GrowDrawKnife();  // a release starts the time over
    EXPECT_FLOAT_EQ(IncreaseSpeedWhenDiggingAbTest::diggingTime, 0.0f);
}

}  // namespace
