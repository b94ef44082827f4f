// Bodies under gravity, forces in every mode, drag, axis locks, the kinematic switch, the centre
// of mass, sleep, interpolation and a stopped clock, each against numbers worked out by hand for
// the semi-implicit Euler step v += a dt, x += v dt with dt = 0.02 s.
#include "PhysicsTestScene.h"

#include "engine/time/Time.h"

using namespace physics_test;

namespace {
class RigidbodyTest : public PhysicsScene {};
}  // namespace

TEST_F(RigidbodyTest, FreeFallFollowsTheStepFormula) {
    Rigidbody* ball = Ball("ball", {0, 10, 0});
    Steps(50);
    // v = -g N dt; y = y0 - g dt^2 N (N + 1) / 2 with N = 50.
    EXPECT_NEAR(ball->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(ball->position().y, 10.0f - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, ball->position().y, 1e-6f);

    // Gravity off keeps the velocity; a new global gravity applies to every body.
    ball->SetUseGravity(false);
    Steps(10);
    EXPECT_NEAR(ball->velocity().y, -9.81f, 1e-3f);
    ball->SetUseGravity(true);
    Physics::SetGravity({0, 0, 5});
    ball->SetVelocity(Vector3::zero);
    Steps(10);
    ExpectVec(ball->velocity(), 0, 0, 1.0f, 1e-4f);
    ExpectVec(Physics::gravity(), 0, 0, 5);
}

TEST_F(RigidbodyTest, EachForceModeChangesVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        bool torque;
        Vector3 expected;  // after one step, mass 2, no gravity, input (0, 0, 4)
    };
    // Force: F/m dt = 4 / 2 * 0.02; Acceleration: a dt; Impulse: J/m; VelocityChange: v.
    // Torque on a unit cube of mass 2 (I = m / 6 = 1/3 per axis): Force -> T / I dt = 0.24,
    // Impulse -> 12; Acceleration and VelocityChange ignore inertia.
    const Case cases[] = {
        {ForceMode::Force, false, {0, 0, 0.04f}},  {ForceMode::Acceleration, false, {0, 0, 0.08f}},
        {ForceMode::Impulse, false, {0, 0, 2.0f}}, {ForceMode::VelocityChange, false, {0, 0, 4.0f}},
        {ForceMode::Force, true, {0, 0, 0.24f}},   {ForceMode::Acceleration, true, {0, 0, 0.08f}},
        {ForceMode::Impulse, true, {0, 0, 12.0f}}, {ForceMode::VelocityChange, true, {0, 0, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << (c.torque ? " torque" : " force"));
        Rigidbody* body = Crate("crate", {0, 0, 0});
        body->SetMass(2);
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        Steps(1);
        if (c.torque)
            body->AddTorque({0, 0, 4}, c.mode);
        else
            body->AddForce({0, 0, 4}, c.mode);
        // Queued until the step.
        ExpectVec(c.torque ? body->angularVelocity() : body->velocity(), 0, 0, 0);
        Steps(1);
        ExpectVec(c.torque ? body->angularVelocity() : body->velocity(), c.expected.x, c.expected.y,
                  c.expected.z);
        Destroy(body->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ForceAtPositionAndRelativeForcesUseTheBodyFrame) {
    Rigidbody* body = Crate("crate", {0, 0, 0});
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    body->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // local forward = world right
    Steps(1);
    body->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    body->AddRelativeTorque({0, 0, 1}, ForceMode::VelocityChange);
    Steps(1);
    ExpectVec(body->velocity(), 1, 0, 0);
    ExpectVec(body->angularVelocity(), 1, 0, 0);

    // An impulse of 1 along z at one unit right of the centre: dv = 1, dw = I^-1 (r x J) = 6 * (0, -1, 0).
    body->SetVelocity(Vector3::zero);
    body->SetAngularVelocity(Vector3::zero);
    body->AddForceAtPosition({0, 0, 1}, body->worldCenterOfMass() + Vector3(1, 0, 0), ForceMode::Impulse);
    Steps(1);
    ExpectVec(body->velocity(), 0, 0, 1);
    ExpectVec(body->angularVelocity(), 0, -6, 0, 1e-3f);
}

TEST_F(RigidbodyTest, DragAndAxisLocks) {
    Rigidbody* body = Crate("crate", {0, 0, 0});
    body->SetUseGravity(false);
    body->SetDrag(1);
    body->SetVelocity({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 10.0f / 1.02f, 1e-4f);

    body->SetDrag(0);
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({3, 0, 2});
    body->SetAngularVelocity({1, 1, 1});
    Vector3 before = body->position();
    Steps(5);
    EXPECT_NEAR(body->position().x, before.x, 1e-6f);
    EXPECT_NEAR(body->position().z, before.z + 2 * 0.1f, 1e-4f);
    ExpectVec(body->angularVelocity(), 0, 0, 0);
}

TEST_F(RigidbodyTest, MassNeverMakesADynamicBodyStatic) {
    Rigidbody* body = Ball("ball", {0, 5, 0});
    body->SetMass(0);
    EXPECT_GT(body->mass(), 0.0f);
    Steps(10);
    EXPECT_LT(body->velocity().y, -1.0f);
}

TEST_F(RigidbodyTest, KinematicSwitchKeepsPoseAndTheLastAssignedVelocity) {
    Rigidbody* body = Ball("knife", {0, 5, 0});
    Steps(10);
    Vector3 pose = body->position();
    body->SetIsKinematic(true);
    // A kinematic body reads back what it was given and does not fall.
    body->SetVelocity({0, 7, 3});
    EXPECT_EQ(body->velocity(), Vector3(0, 7, 3));
    Steps(5);
    ExpectVec(body->position(), pose.x, pose.y, pose.z);
    EXPECT_EQ(body->velocity(), Vector3(0, 7, 3));
    // Back to dynamic: the stored velocity is the launch velocity.
    body->SetIsKinematic(false);
    ExpectVec(body->velocity(), 0, 7, 3);
    Steps(1);
    ExpectVec(body->velocity(), 0, 7 - 9.81f * 0.02f, 3, 1e-4f);
    ExpectVec(body->position(), pose.x, pose.y + (7 - 0.1962f) * 0.02f, pose.z + 0.06f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicTargetsAndTransformWrites) {
    Rigidbody* body = Ball("mover", {0, 0, 0});
    body->SetIsKinematic(true);
    Steps(1);
    body->MovePosition({1, 0, 0});
    body->MoveRotation(Quaternion::Euler(0, 90, 0));
    Steps(1);
    ExpectVec(body->position(), 1, 0, 0);
    ExpectVec(body->transform()->position(), 1, 0, 0);
    EXPECT_NEAR(body->rotation().eulerAngles().y, 90, 1e-2f);

    // Writing the Transform of a dynamic body teleports it and keeps its velocity.
    Rigidbody* ball = Ball("ball", {5, 0, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 1});
    Steps(1);
    ball->transform()->SetPosition({5, 3, 0});
    Steps(1);
    ExpectVec(ball->position(), 5, 3, 0.02f);
    ExpectVec(ball->velocity(), 0, 0, 1);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsCollidersOrTheSetValue) {
    // Two unit boxes at x = 0 and x = 2 (volume 1 each): centre of mass at x = 1.
    GameObject* root = Object("body", {10, 0, 0});
    root->AddComponent<BoxCollider>();
    GameObject* arm = Object("arm", {12, 0, 0}, root->transform());
    arm->AddComponent<BoxCollider>();
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    Steps(1);
    ExpectVec(body->centerOfMass(), 1, 0, 0);
    ExpectVec(body->worldCenterOfMass(), 11, 0, 0);

    // Spinning about the centre of mass: the object's origin circles around it.
    body->SetAngularVelocity({0, 0, 3.14159265f / 2});  // a quarter turn per second
    Steps(50);
    ExpectVec(body->worldCenterOfMass(), 11, 0, 0, 1e-3f);
    ExpectVec(body->position(), 11, -1, 0, 2e-3f);

    // A set centre of mass moves the pivot; reading it back gives the set value.
    body->SetAngularVelocity(Vector3::zero);
    body->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::identity);
    body->SetCenterOfMass({2, 0, 0});
    ExpectVec(body->centerOfMass(), 2, 0, 0);
    Steps(1);
    body->SetAngularVelocity({0, 3.14159265f, 0});  // half a turn per second about the arm
    Steps(50);
    ExpectVec(body->position(), 4, 0, 0, 2e-3f);
    body->ResetCenterOfMass();
    Steps(1);
    ExpectVec(body->centerOfMass(), 1, 0, 0, 1e-5f);
}

TEST_F(RigidbodyTest, SleepStopsUntilWokenOrPushed) {
    Rigidbody* body = Ball("ball", {0, 5, 0});
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Steps(1);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    Vector3 pose = body->position();
    Steps(10);
    ExpectVec(body->position(), pose.x, pose.y, pose.z);
    body->AddForce({0, 1, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    ExpectVec(body->velocity(), 0, 1, 0);
    body->Sleep();
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, InterpolationShowsTheInBetweenPoseToTheSceneGraph) {
    Rigidbody* body = Ball("ball", {0, 0, 0});
    body->SetUseGravity(false);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    body->SetVelocity({1, 0, 0});
    // Frames of 0.03 s against steps of 0.02 s.
    rt.Step(0.03);  // one step: body at 0.02, 0.01 s past it -> halfway from 0 to 0.02
    EXPECT_NEAR(body->position().x, 0.02f, 1e-6f);
    EXPECT_NEAR(body->transform()->position().x, 0.01f, 1e-5f);
    rt.Step(0.03);  // two more steps to 0.06 at time 0.06 exactly: one step behind, 0.04
    EXPECT_NEAR(body->position().x, 0.06f, 1e-6f);
    EXPECT_NEAR(body->transform()->position().x, 0.04f, 1e-5f);
    // Without interpolation the Transform shows the physics pose.
    body->SetInterpolation(RigidbodyInterpolation::None);
    rt.Step(0.03);
    EXPECT_NEAR(body->transform()->position().x, body->position().x, 1e-6f);
}

TEST_F(RigidbodyTest, TimeScaleZeroStopsTheSimulation) {
    Rigidbody* body = Ball("ball", {0, 10, 0});
    Steps(5);
    Vector3 pose = body->position();
    Vector3 v = body->velocity();
    Time::SetTimeScale(0);
    Steps(30);
    EXPECT_EQ(body->position(), pose);
    EXPECT_EQ(body->velocity(), v);
    Time::SetTimeScale(1);
    Steps(1);
    EXPECT_LT(body->position().y, pose.y);
}
