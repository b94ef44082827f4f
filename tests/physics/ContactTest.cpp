// Contact and trigger messages: counts for a body passing through a trigger (dynamic or
// kinematic), a kinematic body pushing, relative velocity and normals taken before the solver,
// delivery to the collider's object and to its body's object, and silent ends on disable.
#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {
class ContactTest : public PhysicsScene {};

// Drives a kinematic body along +x every physics step, by target or by writing its Transform.
class Slider : public ComponentT<Slider> {
public:
    bool byTransform = false;
    float speed = 5.0f;
    void FixedUpdate() override {
        Vector3 step(speed * 0.02f, 0, 0);
        if (byTransform)
            transform()->SetPosition(transform()->position() + step);
        else
            GetComponent<Rigidbody>()->MovePosition(GetComponent<Rigidbody>()->position() + step);
    }
};
}  // namespace

TEST_F(ContactTest, BodyPassingThroughTriggerEntersOnceStaysAndExitsOnce) {
    // A ball of radius 0.25 crosses a unit trigger at 0.1 per step from x = -2: it overlaps
    // while its centre is within 0.75, at x = -0.7 ... 0.7, fifteen steps.
    enum class Drive { Velocity, KinematicTarget, KinematicTransform };
    for (Drive drive : {Drive::Velocity, Drive::KinematicTarget, Drive::KinematicTransform}) {
        SCOPED_TRACE(static_cast<int>(drive));
        BoxCollider* trigger = StaticBox("hazard", {0, 0, 0}, Vector3::one, true);
        Rigidbody* ball = Ball("knife", {-2, 0, 0}, 0.25f);
        ball->SetUseGravity(false);
        if (drive == Drive::Velocity) {
            ball->SetVelocity({5, 0, 0});
        } else {
            ball->SetIsKinematic(true);
            ball->gameObject()->AddComponent<Slider>()->byTransform = drive == Drive::KinematicTransform;
        }
        ContactLog* onTrigger = Log(trigger);
        ContactLog* onBall = Log(ball);
        Steps(40);
        for (ContactLog* log : {onTrigger, onBall}) {
            EXPECT_EQ(log->triggerEnter, 1);
            EXPECT_EQ(log->triggerStay, 14);
            EXPECT_EQ(log->triggerExit, 1);
            EXPECT_EQ(log->collisionEnter, 0);
        }
        EXPECT_EQ(onTrigger->events, (std::vector<std::string>{"tenter:knife", "texit:knife"}));
        EXPECT_EQ(onBall->events, (std::vector<std::string>{"tenter:hazard", "texit:hazard"}));
        EXPECT_GT(ball->position().x, 1.9f);
        Destroy(trigger->gameObject());
        Destroy(ball->gameObject());
        Steps(1);
    }
}

TEST_F(ContactTest, TriggersNeedABodyOnOneSide) {
    // Two static triggers and a static solid overlapping: nothing. A kinematic body's trigger
    // against a static trigger: both hear it.
    BoxCollider* a = StaticBox("a", {0, 0, 0}, Vector3::one, true);
    BoxCollider* b = StaticBox("b", {0.5f, 0, 0}, Vector3::one, true);
    BoxCollider* wall = StaticBox("wall", {0, 0.5f, 0}, Vector3::one);
    ContactLog* logA = Log(a);
    Log(wall);
    Steps(3);
    EXPECT_EQ(logA->triggerEnter, 0);

    GameObject* coin = Object("coin", {0, 0, 0.5f});
    auto* sensor = coin->AddComponent<SphereCollider>();
    sensor->SetIsTrigger(true);
    coin->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ContactLog* logCoin = Log(sensor);
    Steps(2);
    EXPECT_EQ(logA->triggerEnter, 1);
    EXPECT_EQ(logA->triggerStay, 1);
    EXPECT_EQ(logCoin->triggerEnter, 3);  // a, b and the wall
    EXPECT_EQ(logCoin->collisionEnter, 0);
    (void)b;
}

TEST_F(ContactTest, KinematicBodyMovedEveryStepPushesAndReports) {
    Rigidbody* pusher = Crate("pusher", {0, 0, 0});
    pusher->SetIsKinematic(true);
    auto* slider = pusher->gameObject()->AddComponent<Slider>();
    slider->speed = 1.0f;
    Rigidbody* ball = Ball("ball", {2, 0, 0});
    ball->SetUseGravity(false);
    ContactLog* onBall = Log(ball);
    ContactLog* onPusher = Log(pusher);
    // A static crate in the pusher's way: kinematic and static solids pass silently.
    StaticBox("post", {0, 2, 0}, Vector3::one);
    Steps(100);  // contact after about 1 s, then pushed for about 1 s
    EXPECT_EQ(onBall->collisionEnter, 1);
    EXPECT_EQ(onPusher->collisionEnter, 1);
    EXPECT_GT(onBall->collisionStay, 30);
    EXPECT_EQ(onBall->firstEnter.collider, pusher->GetComponent<Collider>());
    EXPECT_EQ(onBall->firstEnter.rigidbody, pusher);
    EXPECT_NEAR(ball->velocity().x, 1.0f, 0.05f);
    EXPECT_NEAR(ball->position().x - pusher->position().x, 1.0f, 0.05f);
    EXPECT_EQ(onPusher->events, (std::vector<std::string>{"enter:ball"}));
}

TEST_F(ContactTest, RelativeVelocityAndNormalsAreTakenBeforeTheSolver) {
    // A ball falling at 5 units/s meets the ground's top (y = 0) exactly at the start of step 6.
    BoxCollider* ground = StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = Ball("ball", {0, 1, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({0, -5, 0});
    ContactLog* onBall = Log(ball);
    ContactLog* onGround = Log(ground);
    Steps(6);
    ASSERT_EQ(onBall->collisionEnter, 1);
    const Collision& hit = onBall->firstEnter;
    ExpectVec(hit.relativeVelocity, 0, 5, 0);
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GE(hit.contactCount(), 1);
    ExpectVec(hit.GetContact(0).normal, 0, 1, 0);
    ExpectVec(hit.GetContact(0).point, 0, 0, 0, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).separation, 0, 1e-3f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, ball->GetComponent<Collider>());
    ASSERT_EQ(onGround->collisionEnter, 1);
    ExpectVec(onGround->firstEnter.relativeVelocity, 0, -5, 0);
    ExpectVec(onGround->firstEnter.GetContact(0).normal, 0, -1, 0);
    EXPECT_EQ(onGround->firstEnter.rigidbody, ball);
    // The solver stopped the ball in that same step.
    EXPECT_NEAR(ball->velocity().y, 0, 1e-3f);

    // Head-on: each side sees the other's velocity minus its own.
    Rigidbody* left = Ball("left", {-3, 5, 0});
    Rigidbody* right = Ball("right", {3, 5, 0});
    for (Rigidbody* b : {left, right})
        b->SetUseGravity(false);
    left->SetVelocity({2, 0, 0});
    right->SetVelocity({-3, 0, 0});
    ContactLog* onLeft = Log(left);
    ContactLog* onRight = Log(right);
    Steps(55);  // they meet after 50 steps
    ASSERT_EQ(onLeft->collisionEnter, 1);
    ExpectVec(onLeft->firstEnter.relativeVelocity, -5, 0, 0);
    ExpectVec(onRight->firstEnter.relativeVelocity, 5, 0, 0);
    ExpectVec(onLeft->firstEnter.GetContact(0).normal, -1, 0, 0, 1e-3f);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndItsBodysObject) {
    // A body with two child colliders; only the blade reaches the trigger.
    GameObject* knife = Object("knife", {0, 0, 0});
    auto* body = knife->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* blade = Object("blade", {2, 0, 0}, knife->transform());
    blade->AddComponent<BoxCollider>();
    GameObject* handle = Object("handle", {-2, 0, 0}, knife->transform());
    handle->AddComponent<SphereCollider>();
    BoxCollider* hazard = StaticBox("hazard", {2.5f, 0, 0}, Vector3::one, true);
    ContactLog* onKnife = Log(body);
    ContactLog* onBlade = blade->AddComponent<ContactLog>();
    ContactLog* onHandle = handle->AddComponent<ContactLog>();
    ContactLog* onHazard = Log(hazard);
    Steps(2);
    EXPECT_EQ(onKnife->triggerEnter, 1);
    EXPECT_EQ(onBlade->triggerEnter, 1);
    EXPECT_EQ(onHandle->triggerEnter, 0);
    EXPECT_EQ(onHazard->events, (std::vector<std::string>{"tenter:blade"}));
    EXPECT_EQ(hazard->attachedRigidbody(), nullptr);
    EXPECT_EQ(blade->GetComponent<Collider>()->attachedRigidbody(), body);

    // Moving the knife takes the blade out and the handle in.
    body->MovePosition({4.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(onHazard->events, (std::vector<std::string>{"tenter:blade", "texit:blade", "tenter:handle"}));
    EXPECT_EQ(onKnife->triggerEnter, 2);
    EXPECT_EQ(onKnife->triggerExit, 1);
}

TEST_F(ContactTest, DisablingOrDestroyingWhileTouchingEndsSilently) {
    BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {4, 4, 4}, true);
    Rigidbody* ball = Ball("ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ContactLog* onZone = Log(zone);
    Steps(3);
    ASSERT_EQ(onZone->triggerEnter, 1);

    ball->GetComponent<Collider>()->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(onZone->triggerExit, 0);
    int stays = onZone->triggerStay;
    ball->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(onZone->triggerEnter, 2);
    EXPECT_EQ(onZone->triggerStay, stays);

    ball->gameObject()->SetActive(false);
    Steps(2);
    Destroy(ball->gameObject());
    Steps(2);
    EXPECT_EQ(onZone->triggerExit, 0);
    EXPECT_EQ(onZone->events, (std::vector<std::string>{"tenter:ball", "tenter:ball"}));
}

TEST_F(ContactTest, MaterialsDecideBounceAndSlide) {
    struct Case {
        float bounciness, friction;
        bool bounces, slides;
    };
    for (const Case& c : {Case{1, 0, true, true}, Case{0, 1, false, false}}) {
        SCOPED_TRACE(c.bounciness);
        PhysicsMaterial m;
        m.bounciness = c.bounciness;
        m.friction = c.friction;
        BoxCollider* ground = StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40});
        ground->SetMaterial(m);
        Rigidbody* ball = Ball("ball", {0, 3, 0});
        ball->GetComponent<Collider>()->SetMaterial(m);
        Rigidbody* crate = Crate("crate", {10, 0.5f, 0});
        crate->GetComponent<Collider>()->SetMaterial(m);
        crate->SetVelocity({4, 0, 0});
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            if (i > 40) highest = std::max(highest, ball->position().y);  // well after the first impact
        }
        EXPECT_EQ(highest > 1.5f, c.bounces) << highest;
        EXPECT_EQ(crate->velocity().x > 3.5f, c.slides) << crate->velocity().x;
        Destroy(ground->gameObject());
        Destroy(ball->gameObject());
        Destroy(crate->gameObject());
        Steps(1);
    }
}

namespace {
// A flat plate of 4 x 4 unit cells at y = 0 (2 triangles a cell, facing up), as a mesh collider
// takes it; `extra` appends that many far-away triangles and `shift` moves every vertex along x.
void Plate(float shift, int extra, std::vector<Vector3>& v, std::vector<int>& t) {
    v.clear();
    t.clear();
    for (int z = 0; z <= 4; ++z)
        for (int x = 0; x <= 4; ++x)
            v.push_back({x - 2.0f + shift, 0, z - 2.0f});
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) {
            int a = z * 5 + x, b = a + 5;
            t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    for (int k = 0; k < extra; ++k) {
        int base = static_cast<int>(v.size());
        v.insert(v.end(), {{10.0f + k, 0, 10}, {10.0f + k, 0, 11}, {11.0f + k, 0, 11}});
        t.insert(t.end(), {base, base + 1, base + 2});
    }
}
}  // namespace

// A loot box's ring or a growing spiral gets a new mesh every frame while something rests on it:
// rebuilding the shape must not end the contact. On a kinematic body the growing mesh also moves
// the body's centre of mass every frame, which must not read as the body moving.
TEST_F(ContactTest, AMeshFedEveryFrameKeepsWhatRestsOnItInContact) {
    struct Case {
        const char* name;
        bool onKinematicBody;
        bool growing;  // new triangles every frame (a new triangle tree) rather than moved vertices
    } const cases[] = {
        {"static, moved vertices", false, false},
        {"static, growing", false, true},
        {"kinematic body, moved vertices", true, false},
        {"kinematic body, growing", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        GameObject* plate = Object("plate", {0, 0, 0});
        auto* mesh = plate->AddComponent<MeshCollider>();
        if (c.onKinematicBody) plate->AddComponent<Rigidbody>()->SetIsKinematic(true);
        std::vector<Vector3> v;
        std::vector<int> t;
        Plate(0, 0, v, t);
        mesh->SetMesh(v, t);
        Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
        ContactLog* onBall = Log(ball);
        for (int frame = 0; frame < 300; ++frame) {
            Plate(c.growing ? 0.0f : (frame % 2) * 0.001f, c.growing ? frame : 0, v, t);
            mesh->SetMesh(v, t);
            local.Step(kStep);
        }
        EXPECT_EQ(onBall->collisionEnter, 1);
        EXPECT_EQ(onBall->collisionExit, 0);
        EXPECT_EQ(onBall->collisionStay, 299);
        EXPECT_NEAR(ball->position().y, 0.5f, 0.02f) << "still resting on the plate";
    }
}

// A body asleep on a static mesh that is handed the same data again is not disturbed.
TEST_F(ContactTest, ASleepingBodyOnAMeshFedTheSameDataStaysInContact) {
    GameObject* plate = Object("plate", {0, 0, 0});
    auto* mesh = plate->AddComponent<MeshCollider>();
    std::vector<Vector3> v;
    std::vector<int> t;
    Plate(0, 0, v, t);
    mesh->SetMesh(v, t);
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    ContactLog* onBall = Log(ball);
    Steps(200);
    ASSERT_TRUE(ball->IsSleeping());
    ASSERT_EQ(onBall->collisionEnter, 1);
    const int stays = onBall->collisionStay;
    for (int frame = 0; frame < 100; ++frame) {
        mesh->SetMesh(v, t);
        Steps(1);
    }
    EXPECT_EQ(onBall->collisionExit, 0);
    EXPECT_EQ(onBall->collisionEnter, 1);
    EXPECT_EQ(onBall->collisionStay, stays + 100);
    EXPECT_TRUE(ball->IsSleeping());
}
