// Fixed joints: a brick held to the world carries its weight (m g = 9.81 N); above its break
// force the joint breaks, tells the object's handlers, and reads as gone.
#include "PhysicsTestScene.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/IJointBreakHandler.h"

using namespace physics_test;

namespace {
class JointTest : public PhysicsScene {};

class BreakListener : public ComponentT<BreakListener>, public IJointBreakHandler {
public:
    std::vector<float> forces;
    void OnJointBreak(float force) override { forces.push_back(force); }
};
}  // namespace

TEST_F(JointTest, JointBreaksOnlyAboveItsBreakForce) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    for (const Case& c : {Case{20, false}, Case{5, true}}) {
        SCOPED_TRACE(c.breakForce);
        Rigidbody* brick = Crate("brick", {0, 3, 0});
        auto* joint = brick->gameObject()->AddComponent<FixedJoint>();
        joint->SetBreakForce(c.breakForce);
        auto* listener = brick->gameObject()->AddComponent<BreakListener>();
        Ref<FixedJoint> ref(joint);
        Steps(1);
        if (c.breaks) {
            EXPECT_FALSE(ref);
            ASSERT_EQ(listener->forces.size(), 1u);
            EXPECT_NEAR(listener->forces[0], 9.81f, 0.05f);
            Steps(25);
            EXPECT_LT(brick->position().y, 2.0f);
        } else {
            Steps(50);
            ASSERT_TRUE(ref);
            EXPECT_NEAR(joint->currentForce(), 9.81f, 0.05f);
            EXPECT_TRUE(listener->forces.empty());
            EXPECT_NEAR(brick->position().y, 3.0f, 1e-3f);
        }
        Destroy(brick->gameObject());
        Steps(1);
    }
}

TEST_F(JointTest, ConnectedBodiesMoveTogetherAndDoNotCollide) {
    // A brick fixed to a kinematic wall, overlapping it: it follows the wall without being pushed out.
    Rigidbody* wall = Crate("wall", {0, 0, 0}, {2, 2, 2});
    wall->SetIsKinematic(true);
    Rigidbody* brick = Crate("brick", {0.5f, 0.5f, 0});
    auto* joint = brick->gameObject()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(wall);
    ContactLog* log = Log(brick);
    Steps(1);
    for (int i = 0; i < 50; ++i) {
        wall->MovePosition(wall->position() + Vector3(0.02f, 0, 0));
        Steps(1);
    }
    ExpectVec(brick->position(), 1.5f, 0.5f, 0, 0.03f);
    EXPECT_EQ(log->collisionEnter, 0);

    // Breaking it explicitly (destroying the joint) lets the brick fall.
    Destroy(joint);
    Steps(25);
    EXPECT_LT(brick->position().y, 0.0f);
    EXPECT_EQ(log->collisionEnter, 1);
}
