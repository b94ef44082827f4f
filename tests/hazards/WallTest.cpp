// The brick wall: bricks frozen for their first second, a brick whose joint is gone reported one
// physics step later, the wall breaking once at its percentage (coins, colliders off), a heavy
// body thrown into it tearing bricks out through their break force, and a knife riding into it
// dying before it breaks and passing through once it has.
#include <gtest/gtest.h>

#include "HazardScene.h"
#include "game/economy/MoneyManager.h"
#include "game/hazards/Brick.h"
#include "game/hazards/Wall.h"

using namespace game;
using namespace hazardtest;

namespace {

struct WallTest : HazardSceneTest {
    Wall* wall = nullptr;
    BoxCollider* trigger = nullptr;
    BoxCollider* blocker = nullptr;
    std::vector<Brick*> bricks;

    // A wall at z = 10 across the rail line x = 0, y = 5: `count` bricks of 1 x 0.5 x 0.5 in rows
    // of four around the rail, held by joints of `breakForce`; a blocker post beside them and a
    // trigger slab in front of them.
    void MakeWall(int count, float breakForce = Mathf::Infinity) {
        ConstructionScope scope;
        GameObject* root = GameObject::Create("Wall");
        scope.SetRoot(root);
        root->transform()->SetPosition(Vector3(0, 5, 10));
        auto* body = root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        GameObject* post = GameObject::Create("Post", root->transform());
        post->transform()->SetLocalPosition(Vector3(2.6f, 0, 0));
        blocker = post->AddComponent<BoxCollider>();
        blocker->SetSize(Vector3(0.4f, 3, 0.5f));
        GameObject* slab = GameObject::Create("Trigger", root->transform());
        slab->transform()->SetLocalPosition(Vector3(0, 0, -0.4f));
        trigger = slab->AddComponent<BoxCollider>();
        trigger->SetSize(Vector3(4, 2, 0.2f));
        trigger->SetIsTrigger(true);
        wall = root->AddComponent<Wall>();
        wall->center = Vector3::zero;
        wall->wallBlockers = {blocker};
        wall->wallTriggers = {trigger};
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("Brick " + std::to_string(i), root->transform());
            go->transform()->SetLocalPosition(Vector3(-1.5f + (i % 4), -0.75f + 0.5f * (i / 4), 0));
            auto* brickBody = go->AddComponent<Rigidbody>();
            brickBody->SetMass(0.5f);
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(Vector3(0.98f, 0.48f, 0.5f));
            auto* joint = go->AddComponent<FixedJoint>();
            joint->SetConnectedBody(body);
            joint->SetBreakForce(breakForce);
            auto* brick = go->AddComponent<Brick>();
            brick->brickRigidbody = brickBody;
            brick->brickCollider = box;
            brick->fixedJoint = joint;
            bricks.push_back(brick);
            wall->bricks.push_back(brick);
        }
    }
    // As the physics engine does with a joint past its break force: gone at once.
    void Loosen(int i) { DestroyImmediate(bricks[static_cast<size_t>(i)]->fixedJoint.get()); }
};

TEST_F(WallTest, BricksFreezeForASecondThenHangOnTheirJoints) {
    MakeWall(4);
    Frames(2);
    Brick* brick = bricks[0];
    EXPECT_EQ(brick->wall.get(), wall);
    EXPECT_TRUE(brick->brickRigidbody->isKinematic());
    EXPECT_FALSE(brick->brickCollider->enabled());
    Frames(50);  // past the first second
    EXPECT_FALSE(brick->brickRigidbody->isKinematic());
    EXPECT_TRUE(brick->brickCollider->enabled());
    Frames(50);  // the joint holds it where it was
    knifetest::ExpectVec(brick->transform()->position(), Vector3(-1.5f, 4.25f, 10), 0.02f);
    EXPECT_FALSE(wall->broken);
}

TEST_F(WallTest, TheWallBreaksOnceAtItsPercentageOfLooseBricks) {
    GameObject::Create("Money")->AddComponent<MoneyManager>();
    MoneyManager::SetMoney(5);
    MakeWall(10);  // 40 %: the fourth brick breaks it
    Frames(60);
    // Two in the same step both count.
    Loosen(0);
    Loosen(1);
    Frames(1);
    EXPECT_EQ(wall->bricksBrokenCount, 0);  // seen gone, reported at the next step
    Frames(1);
    EXPECT_EQ(wall->bricksBrokenCount, 2);
    Loosen(2);
    Frames(2);
    EXPECT_EQ(wall->bricksBrokenCount, 3);
    EXPECT_FALSE(wall->broken);
    EXPECT_TRUE(trigger->enabled());
    // The fourth of ten reaches 40 %: the wall breaks, once, and takes every brick with it.
    Loosen(3);
    Frames(2);
    EXPECT_EQ(wall->bricksBrokenCount, 4);
    EXPECT_TRUE(wall->broken);
    Frames(3);
    EXPECT_EQ(wall->bricksBrokenCount, 4);
    EXPECT_EQ(MoneyManager::money(), 15);
    EXPECT_EQ(HazardStats::wallsBroken, 1);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FALSE(blocker->enabled());
    for (Brick* brick : bricks) {
        EXPECT_TRUE(brick->broken);
        EXPECT_FALSE(brick->fixedJoint);
    }
    Frames(60);  // nothing holds them: they fall
    EXPECT_LT(bricks[9]->transform()->position().y, 4.0f);
    Ref<Wall> standing(wall);
    Frames(450);  // gone 10 s after breaking
    EXPECT_FALSE(standing);
}

TEST_F(WallTest, AHeavyBodyThrownIntoTheBricksTearsThemOut) {
    MakeWall(12, 150.0f);
    Frames(60);
    GameObject* shaving = GameObject::Create("Thrown");
    shaving->transform()->SetPosition(Vector3(0, 5, 4));
    auto* body = shaving->AddComponent<Rigidbody>();
    body->SetMass(15.0f);
    body->SetUseGravity(false);
    shaving->AddComponent<BoxCollider>()->SetSize(Vector3(2.5f, 1.2f, 1.2f));
    body->SetVelocity(Vector3(0, 0, 25));
    Frames(30);
    EXPECT_GE(wall->bricksBrokenCount, 5);
    EXPECT_TRUE(wall->broken);
}

TEST_F(WallTest, AKnifeDiesAtTheWallAndPassesOnceItHasBroken) {
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken first" : "standing");
        bricks.clear();
        MakeWall(8);
        MakeWhorlix(Vector3(0, 5, -0.2f));
        RidableLine* rail = knifetest::MakeRail({{0, 5, -5}, {0, 5, 60}}, 0.35f, "Rail", false);
        Frames(60);
        if (broken) wall->BreakWall();
        Ride(rail, false);
        Frames(90);
        EXPECT_EQ(knife->isDead, !broken);
        EXPECT_EQ(knife->transform()->position().z > 20.0f, broken);
        Destroy(knife->gameObject());
        Destroy(wall->gameObject());
        Destroy(rail->gameObject());
        Frames(1);
    }
}

}  // namespace
