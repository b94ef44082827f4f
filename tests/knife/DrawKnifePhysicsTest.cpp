// The knife's body: jumps and their refusals, the contact timing rules, the end-of-frame digging
// decision, the collider switch, the speed factor, the rotation controller after a flip and the
// one-knife rule.
#include <gtest/gtest.h>

#include "KnifeScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/flow/LevelKnife.h"
#include "game/knife/DrawKnifeFlappyBird.h"

using namespace game;
using namespace knifetest;

namespace {

struct DrawKnifePhysicsTest : KnifeSceneTest {
    KnifeParts parts;
    DrawKnifePhysics* knife = nullptr;
    void SetUp() override {
        KnifeSceneTest::SetUp();
        knife = MakeKnife({0, 5, 0}, &parts, Vector3(0, -20, 0));
        Frames(1);
        knife->SetReadyToJump(true);
    }
};

TEST_F(DrawKnifePhysicsTest, AJumpNeverSlowsTheKnifeAlongItsOwnDirection) {
    struct Case {
        Vector3 jump, before, after;
    };
    for (Case c : {Case{{0, 10, 5}, {2, -3, 8}, {0, 10, 8}}, Case{{0, 10, 5}, {-2, 12, 1}, {-2, 12, 5}},
                   Case{{0, -4, -6}, {1, 3, -2}, {0, -4, -6}}}) {
        knife->jumpsAvailable = 1;
        parts.body->SetVelocity(c.before);
        knife->Jump(c.jump, Vector3(540, 0, 0));
        ExpectVec(parts.body->velocity(), c.after);
    }
    EXPECT_EQ(knife->jumpsCount, 3);
    EXPECT_EQ(knife->jumpsAvailable, 0);
    EXPECT_TRUE(knife->autoRotation);
    EXPECT_NEAR(parts.body->angularVelocity().x, 540 * Mathf::Deg2Rad, 1e-3f);
}

TEST_F(DrawKnifePhysicsTest, AJumpIsRefusedUntilReadyAndWithoutJumpsLeft) {
    // The level flow parks a fresh knife: kinematic, collider off for good.
    knife->StopPhysic();
    knife->DisableCollider(Mathf::Infinity, 0);
    Frames(1);
    struct Case {
        bool ready;
        int jumps;
    };
    const Vector3 parked = parts.body->velocity();
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        knife->SetReadyToJump(c.ready);
        knife->jumpsAvailable = c.jumps;
        knife->Jump();
        EXPECT_EQ(knife->jumpsCount, 0);
        EXPECT_FALSE(knife->autoRotation);
        EXPECT_TRUE(parts.body->isKinematic());
        ExpectVec(parts.body->velocity(), parked);
    }
    // The first real jump frees the body and switches the colliders on for good.
    knife->SetReadyToJump(true);
    knife->jumpsAvailable = 1;
    knife->Jump();
    EXPECT_FALSE(parts.body->isKinematic());
    EXPECT_TRUE(parts.collider->enabled());
    EXPECT_TRUE(parts.pivotCollider->enabled());
    Frames(200);
    EXPECT_TRUE(parts.collider->enabled());
}

TEST_F(DrawKnifePhysicsTest, ContactsRightAfterAJumpAreIgnored) {
    RidableLine* rail = MakeRail({{0, 0, -5}, {0, 0, 50}}, 0.35f, "Rail", false);
    auto* railCollider = rail->gameObject()->AddComponent<BoxCollider>();
    knife->jumpsAvailable = 1;
    knife->Jump(Vector3(0, 0, 4), Vector3(540, 0, 0));
    const float jumpedAt = Time::time();
    Frames(2);  // 0.04 s later
    ASSERT_LT(Time::time() - jumpedAt, 0.1f);
    knife->OnTriggerStay(railCollider);
    EXPECT_FALSE(rail->drawKnifeFixed);
    Collision ground;  // static ground: no body
    knife->OnCollisionEnter(ground);
    EXPECT_TRUE(knife->autoRotation);

    Frames(4);  // 0.12 s: a rail may take the knife, the ground may not yet stop the spin
    knife->OnCollisionEnter(ground);
    EXPECT_TRUE(knife->autoRotation);
    knife->OnTriggerStay(railCollider);
    EXPECT_EQ(rail->drawKnifeFixed.get(), knife);
    Frames(5);  // 0.22 s
    knife->OnCollisionEnter(ground);
    EXPECT_FALSE(knife->autoRotation);
}

TEST_F(DrawKnifePhysicsTest, TheDiggingStateIsDecidedOnceAtTheEndOfTheFrame) {
    RidableLine* a = MakeRail({{0, 0, 0}, {0, 0, 10}}, 1.8f, "TrunkA", false);
    RidableLine* b = MakeRail({{0, 0, 10}, {0, 0, 20}}, 1.8f, "TrunkB", false);
    knife->OnEnter(a);
    knife->OnEnter(b);
    std::string log;
    auto s1 = knife->onStartDigging.Subscribe([&] { log += "start;"; });
    auto s2 = knife->onStopDigging.Subscribe([&] { log += "stop;"; });
    a->onStartDigging.Invoke(knife);
    EXPECT_FALSE(knife->isDigging);  // not before the frame ends
    Frames(1);
    EXPECT_TRUE(knife->isDigging);
    // The first trunk ends as the linked one starts, in one frame: still digging, no event.
    a->onStopDigging.Invoke(knife);
    b->onStartDigging.Invoke(knife);
    Frames(1);
    EXPECT_TRUE(knife->isDigging);
    EXPECT_EQ(log, "start;");
    b->onStopDigging.Invoke(knife);
    Frames(1);
    EXPECT_FALSE(knife->isDigging);
    EXPECT_EQ(log, "start;stop;");
}

TEST_F(DrawKnifePhysicsTest, TheColliderSwitchRestoresWhatItReplaced) {
    knife->DisableCollider(0.5f, 0.2f);
    Frames(5);  // 0.1 s: still on
    EXPECT_TRUE(parts.collider->enabled());
    Frames(10);  // 0.3 s: off, the pivot's too
    EXPECT_FALSE(parts.collider->enabled());
    EXPECT_FALSE(parts.pivotCollider->enabled());
    Frames(25);  // 0.8 s: back on
    EXPECT_TRUE(parts.collider->enabled());
    EXPECT_TRUE(parts.pivotCollider->enabled());
    // A new switch replaces a pending one.
    knife->DisableCollider(0.2f);
    knife->StopDigging(0.3f);
    knife->DisableCollider(Mathf::Infinity);
    EXPECT_FALSE(knife->allowDigging);
    Frames(50);
    EXPECT_FALSE(parts.collider->enabled());
    EXPECT_TRUE(knife->allowDigging);
}

TEST_F(DrawKnifePhysicsTest, TheSpeedFactorScalesGravityByItsSquare) {
    knife->SetSpeedFactor(2);
    ExpectVec(parts.gravity->gravity, Vector3(0, -80, 0));
    knife->SetSpeedFactor(1);
    ExpectVec(parts.gravity->gravity, Vector3(0, -20, 0));
}

TEST_F(DrawKnifePhysicsTest, AfterAFlipTheNoseTurnsIntoTheFlight) {
    knife->jumpsAvailable = 1;
    knife->Jump(Vector3(0, 8, 12), Vector3(540, 0, 0));
    Frames(40);
    EXPECT_TRUE(knife->alignToDirection);
    const Vector3 nose = parts.body->rotation() * Vector3::forward;
    // It trails the falling flight a little, but no longer spins.
    EXPECT_LT(Vector3::Angle(nose, parts.body->velocity()), 35.0f);
    EXPECT_LT(parts.body->angularVelocity().magnitude(), 3.0f);
}

TEST(DrawKnifeRegistration, ASecondKnifeRemovesItselfAtOnce) {
    Runtime rt;
    DrawKnifePhysics* first = MakeKnife({0, 0, 0});
    EXPECT_EQ(DrawKnifePhysics::main(), first);
    EXPECT_EQ(LevelKnife::Main(), first);
    KnifeParts parts;
    MakeKnife<DrawKnifeFlappyBird>({0, 0, 10}, &parts);
    Ref<GameObject> second(parts.root);
    EXPECT_FALSE(second);
    EXPECT_EQ(DrawKnifePhysics::main(), first);
    rt.Run(2);
    Destroy(first->gameObject());
    rt.Run(1);
    EXPECT_EQ(DrawKnifePhysics::main(), nullptr);
}

}  // namespace
