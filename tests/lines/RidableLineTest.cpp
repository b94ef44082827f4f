// The rail's riding model with a real knife body: capture and its refusals, the closest-segment
// projection, speed carried between rails with the action order, the integration's gravity,
// friction, limit and ejections, the end flip rule, the re-entry delay and the frame values.
#include <gtest/gtest.h>

#include <string>

#include "knife/KnifeScene.h"

using namespace game;
using namespace knifetest;

namespace {

struct RidableLineTest : KnifeSceneTest {
    KnifeParts parts;
    DrawKnifePhysics* knife = nullptr;

    // A knife without gravity unless asked, resting where it is put.
    void Knife(Vector3 at, Vector3 gravity = Vector3::zero) {
        knife = MakeKnife(at, &parts, gravity);
        Frames(1);  // creation and first frame: the body is in the world
    }
    // At rest there after a step, then given `velocity` (without a step, so it is still there).
    void Place(Vector3 at, Vector3 velocity) {
        parts.body->transform()->SetPosition(at);
        parts.body->SetVelocity(Vector3::zero);
        Frames(1);
        parts.body->SetVelocity(velocity);
    }
};

TEST_F(RidableLineTest, CaptureNeedsTheEnteringSpeedAndProjectsTheDistance) {
    RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 10}}, 0.35f, "Rail", false);
    rail->minEnteringSpeed = 6;
    Knife({0, 0.2f, 3});
    struct Case {
        float speed;
        bool captured;
    };
    for (Case c : {Case{5, false}, Case{7, true}}) {
        SCOPED_TRACE(c.speed);
        Place({0, 0.2f, 3}, {0, 0, c.speed});
        ASSERT_EQ(rail->Enter(knife), c.captured);
        EXPECT_EQ(static_cast<bool>(rail->drawKnifeFixed), c.captured);
        if (!c.captured) continue;
        EXPECT_NEAR(rail->x_Fixed, 3.0f, 1e-3f);
        EXPECT_NEAR(rail->v_Fixed, 7.0f, 1e-3f);
        EXPECT_NEAR(rail->offsetPosition.y, 0.2f, 1e-4f);
        EXPECT_EQ(knife->currentRidableLine.get(), rail);
    }
}

TEST_F(RidableLineTest, ProjectionBeforeTheStartAndBehindAMiddleSegment) {
    // A rail that turns right at (0, 0, 10).
    RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 0.35f, "Rail", false);
    struct Case {
        Vector3 at;
        int point1;
        float distanceOnLine;
    };
    for (Case c : {Case{{0, 0.3f, -2}, 0, -2}, Case{{0.2f, 0, 4}, 0, 4}, Case{{-0.5f, 0, 12}, 1, 10},
                   Case{{3, 0, 10.5f}, 1, 13}}) {
        SCOPED_TRACE(c.distanceOnLine);
        int p1, p2;
        float onSection, onLine;
        rail->GetClosestPoints(c.at, p1, p2, onSection, onLine);
        EXPECT_EQ(p1, c.point1);
        EXPECT_EQ(p2, c.point1 + 1);
        EXPECT_NEAR(onLine, c.distanceOnLine, 1e-4f);
    }
    // Captured before the start, the knife rides in from a negative distance.
    Knife({0, 0.3f, -2});
    Place({0, 0.3f, -2}, {0, 0, 4});
    ASSERT_TRUE(rail->Enter(knife));
    EXPECT_NEAR(rail->x_Fixed, -2.0f, 1e-3f);
}

TEST_F(RidableLineTest, SpeedCarriesFromRailToRailAndClosesTheFirstRailsActions) {
    RidableLine* a = MakeRail({{0, 0, 0}, {0, 0, 10}}, 0.35f, "A", false);
    RidableLine* b = MakeRail({{0, 0, 9.5f}, {0, 0, 20}}, 0.35f, "B", false);
    std::string log;
    auto ta = a->OnEnterEvent.AddListener([&] { log += "A enter;"; });
    auto tb = a->OnExitEvent.AddListener([&] { log += "A exit;"; });
    auto tc = b->OnEnterEvent.AddListener([&] { log += "B enter;"; });
    auto td = b->onEnter.Subscribe([&](RidableLine* now, RidableLine* before, DrawKnifePhysics*) {
        log += std::string("B onEnter from ") + (before == a ? "A" : "?") + (now == b ? ";" : "!;");
    });
    Knife({0, 0, 8});
    Place({0, 0, 8}, {0, 0, 6});
    ASSERT_TRUE(a->Enter(knife));
    Frames(5);
    const float carried = a->v_Fixed;
    // B sees a knife at rest along it, but takes A's speed.
    parts.body->SetVelocity(Vector3::zero);
    ASSERT_TRUE(b->Enter(knife));
    EXPECT_FLOAT_EQ(b->v_Fixed, carried);
    EXPECT_EQ(log, "A enter;B onEnter from A;A exit;B enter;");
    EXPECT_EQ(knife->currentRidableLine.get(), b);
    // A keeps driving until its own end, and leaves the body kinematic for B.
    Frames(40);
    EXPECT_FALSE(a->drawKnifeFixed);
    EXPECT_TRUE(parts.body->isKinematic());
    EXPECT_EQ(b->drawKnifeFixed.get(), knife);
}

TEST_F(RidableLineTest, GravityPullsAlongTheRailWhicheverGravityActs) {
    // 45 degrees up or down; the knife's own gravity turns the engine's off for its body.
    struct Case {
        const char* what;
        Vector3 end;
        bool own;
        float gravityAlong;  // per second
    };
    const float s = std::sqrt(0.5f);
    for (Case c :
         {Case{"own, uphill", {0, 10, 10}, true, -20 * s}, Case{"own, downhill", {0, -10, 10}, true, 20 * s},
          Case{"engine, uphill", {0, 10, 10}, false, Physics::gravity().y * s}}) {
        SCOPED_TRACE(c.what);
        Runtime local;
        Time::SetFixedDeltaTime(static_cast<float>(kStep));
        RidableLine* rail = MakeRail({{0, 0, 0}, c.end}, 0.35f, "Slope", false);
        KnifeParts p;
        DrawKnifePhysics* k = MakeKnife({0, 0, 0}, &p, Vector3(0, -20, 0));
        if (!c.own) p.gravity->SetEnabled(false);
        local.Run(1, kStep);
        ASSERT_EQ(p.body->useGravity(), !c.own);
        p.body->SetVelocity(Vector3(0, 0, 0));
        rail->x_Fixed = 0;
        ASSERT_TRUE(rail->Enter(k));
        rail->v_Fixed = 8;
        local.Run(10, kStep);
        EXPECT_NEAR(rail->v_Fixed, 8 + c.gravityAlong * 0.2f, 1e-3f);
    }
}

TEST_F(RidableLineTest, StaticFrictionSlowsTheKnifeUntilItIsKickedOffTheTop) {
    RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 100}}, 0.35f, "Rail", false);
    rail->staticFriction = 2;
    Knife({0, 0, 1});
    Place({0, 0, 1}, {0, 0, 5});
    ASSERT_TRUE(rail->Enter(knife));
    Frames(50);
    EXPECT_NEAR(rail->v_Fixed, 3.0f, 1e-3f);

    rail->minEjectSpeed = 0.5f;
    rail->v_Fixed = 1.0f;  // 0.04 less every step: 0.52 after 12 steps, 0.48 after 13
    Frames(12);
    ASSERT_EQ(rail->drawKnifeFixed.get(), knife);
    Frames(1);
    EXPECT_FALSE(rail->drawKnifeFixed);
    EXPECT_FALSE(knife->isOnLine());
    EXPECT_FALSE(parts.body->isKinematic());
    EXPECT_NEAR(parts.body->velocity().y, 10.0f, 0.05f);
    EXPECT_FALSE(parts.collider->enabled());  // off for 0.2 s
    Frames(11);
    EXPECT_TRUE(parts.collider->enabled());
}

TEST_F(RidableLineTest, OnlyForwardSpeedIsLimited) {
    RidableLine* rail = MakeRail({{0, 0, -200}, {0, 0, 200}}, 0.35f, "Rail", false);
    Knife({0, 0, 0});
    Place({0, 0, 0}, {0, 0, 9});
    ASSERT_TRUE(rail->Enter(knife));
    rail->currentMaxSpeed = 10;
    rail->minEjectSpeed = -Mathf::Infinity;
    rail->a = 100;
    Frames(5);
    EXPECT_FLOAT_EQ(rail->v_Fixed, 10.0f);
    rail->a = -1000;
    Frames(5);
    EXPECT_LT(rail->v_Fixed, -10.0f);
}

TEST_F(RidableLineTest, AnEndThatTurnsFastEnoughFlipsTheKnifeOtherwiseItAligns) {
    // The last segment turns the rail from +z to up over 1 unit: angle -90 degrees about x.
    struct Case {
        float speed;
        bool flips;
    };
    for (Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.speed);
        Runtime local;
        Time::SetFixedDeltaTime(static_cast<float>(kStep));
        RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 5}, {0, 1, 5}}, 0.35f, "Kicker", false);
        LineMeshRenderer* line = rail->line.get();
        line->positions[1].manualRotation = true;
        line->positions[1].rotation = Quaternion::identity;
        line->positions[2].manualRotation = true;
        line->positions[2].rotation = Quaternion::Euler(-90, 0, 0);
        line->Refresh();
        KnifeParts p;
        DrawKnifePhysics* k = MakeKnife({0, 0, 0}, &p, Vector3::zero);
        local.Run(1, kStep);
        ASSERT_TRUE(rail->Enter(k));
        rail->x_Fixed = 5.9f;
        rail->v_Fixed = c.speed;
        while (rail->drawKnifeFixed)
            local.Run(1, kStep);
        EXPECT_TRUE(k->autoRotation);
        EXPECT_EQ(k->alignToDirection, !c.flips);
        const float expectedX = c.flips ? -c.speed * 90.0f * Mathf::Deg2Rad : 0.0f;
        EXPECT_NEAR(p.body->angularVelocity().x, expectedX, 0.02f);
        ExpectVec(p.body->velocity(), Vector3(0, c.speed, 0), 0.05f);
    }
}

TEST_F(RidableLineTest, AZeroLengthLastSegmentAlignsInsteadOfSpinningWithoutBound) {
    RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}}, 0.35f, "Stub", false);
    LineMeshRenderer* line = rail->line.get();
    line->positions[1].manualRotation = true;
    line->positions[1].rotation = Quaternion::identity;
    line->positions[2].manualRotation = true;
    line->positions[2].rotation = Quaternion::Euler(-90, 0, 0);
    line->Refresh();
    Knife({0, 0, 4});
    Place({0, 0, 4}, {0, 0, 12});
    ASSERT_TRUE(rail->Enter(knife));
    Frames(6);
    ASSERT_FALSE(rail->drawKnifeFixed);
    EXPECT_TRUE(knife->alignToDirection);
    const Vector3 w = parts.body->angularVelocity();
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z));
}

TEST_F(RidableLineTest, AfterAnEjectionTheRailWaitsBeforeCapturingAgain) {
    RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 10}}, 0.35f, "Rail", false);
    Knife({0, 0, 9});
    Place({0, 0, 9.5f}, {0, 0, 12});
    ASSERT_TRUE(rail->Enter(knife));
    Frames(3);
    ASSERT_FALSE(rail->drawKnifeFixed);
    Place({0, 0, 5}, {0, 0, 12});
    EXPECT_FALSE(rail->Enter(knife));
    Frames(45);  // 0.9 s after the ejection in all
    Place({0, 0, 5}, {0, 0, 12});
    EXPECT_FALSE(rail->Enter(knife));
    Frames(5);
    Place({0, 0, 5}, {0, 0, 12});
    EXPECT_TRUE(rail->Enter(knife));
}

TEST_F(RidableLineTest, FrameValuesTrailOneStepAndHoldAfterAMiddleEjection) {
    RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 100}}, 0.35f, "Rail", false);
    Knife({0, 0, 1});
    Place({0, 0, 1}, {0, 0, 10});
    ASSERT_TRUE(rail->Enter(knife));
    Frames(4);
    EXPECT_NEAR(rail->x, rail->X1, 1e-4f);  // one physics step behind
    EXPECT_NEAR(rail->x_Fixed - rail->x, 10 * kStep, 1e-4f);

    rail->minEjectSpeed = 20;  // too slow now: kicked off the top
    Frames(1);
    ASSERT_FALSE(rail->drawKnifeFixed);
    Frames(1);  // the frame values reach the last step's
    const float held = rail->x;
    EXPECT_FLOAT_EQ(held, rail->X2);
    Frames(30);
    EXPECT_FLOAT_EQ(rail->x, held);
    EXPECT_EQ(rail->drawKnife.get(), knife);  // the frame side runs on until another rail
}

TEST_F(RidableLineTest, AKnifeDroppedOnARailIsCaughtThroughItsTrigger) {
    // The whole path: the knife's colliders touch the rail's trigger, the knife offers itself,
    // the rail closes it around itself and carries it forward.
    RidableLine* rail = MakeRail({{0, 0, 0}, {0, 0, 30}});
    rail->tolerance = 1;
    Knife({0, 3, 2}, Vector3(0, -20, 0));
    knife->SetReadyToJump(true);
    knife->jumpsAvailable = 1;
    knife->Jump(Vector3(0, 0, 6), Vector3::zero);
    for (int i = 0; i < 60 && !rail->drawKnifeFixed; ++i)
        Frames(1);
    ASSERT_EQ(rail->drawKnifeFixed.get(), knife);
    EXPECT_NEAR(rail->v_Fixed, 6.0f, 1e-3f);
    Frames(20);
    EXPECT_NEAR(parts.body->position().y, 0.0f, 0.05f);  // the offset eased out
    EXPECT_GT(parts.body->position().z, 4.0f);
}

}  // namespace
