// Which pairs touch: the layer matrix (the layer of each collider's own object), ignored
// collider pairs, and per-child filtering inside compound bodies when a child switches layer.
#include "PhysicsTestScene.h"

#include "engine/core/Layers.h"

using namespace physics_test;

namespace {
class FilterTest : public PhysicsScene {};
}  // namespace

TEST_F(FilterTest, LayerMatrixAndIgnoredPairsDecideWhetherABallLands) {
    const int knife = Layers::NameToLayer("DrawKnife");
    const int ghost = Layers::NameToLayer("DrawKnifeInvulnerable");
    const int track = Layers::NameToLayer("Track");
    struct Case {
        const char* name;
        int ballLayer;
        bool ignoreGhostTrack;
        bool ignorePair;
        bool detect;
        bool lands;
    };
    const Case cases[] = {
        {"default layers", 0, false, false, true, true},
        {"ignored layers", ghost, true, false, true, false},
        {"other layer pair ignored", knife, true, false, true, true},
        {"ignored collider pair", knife, false, true, true, false},
        {"body detects no collisions", knife, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* ground = StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
        ground->gameObject()->SetLayer(track);
        Rigidbody* ball = Ball("ball", {0, 1, 0});
        ball->gameObject()->SetLayer(c.ballLayer);
        Physics::IgnoreLayerCollision(ghost, track, c.ignoreGhostTrack);
        Physics::IgnoreCollision(ball->GetComponent<Collider>(), ground, c.ignorePair);
        ball->SetDetectCollisions(c.detect);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(track, ghost), c.ignoreGhostTrack);
        EXPECT_EQ(Physics::GetIgnoreCollision(ground, ball->GetComponent<Collider>()), c.ignorePair);
        ContactLog* log = Log(ball);
        Steps(50);
        EXPECT_EQ(log->collisionEnter, c.lands ? 1 : 0);
        if (c.lands)
            EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
        else
            EXPECT_LT(ball->position().y, -1.0f);
        Destroy(ground->gameObject());
        Destroy(ball->gameObject());
        Steps(1);
    }
}

TEST_F(FilterTest, FilterChangesTakeEffectWhileTouching) {
    BoxCollider* ground = StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    ContactLog* log = Log(ball);
    Steps(10);
    ASSERT_EQ(log->collisionEnter, 1);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
    // Ignoring the pair mid-contact: the ball drops through (the pair ends with an exit).
    Physics::IgnoreCollision(ball->GetComponent<Collider>(), ground);
    Steps(20);
    EXPECT_LT(ball->position().y, 0.0f);
    EXPECT_EQ(log->collisionExit, 1);
    // Disabling a collider forgets its ignored pairs.
    ground->SetEnabled(false);
    ground->SetEnabled(true);
    EXPECT_FALSE(Physics::GetIgnoreCollision(ball->GetComponent<Collider>(), ground));
}

TEST_F(FilterTest, CompoundBodyFiltersEachChildByItsOwnLayer) {
    // The knife body carries a shell and a blade; only the blade's object switches layer, as the
    // game does to make the knife invulnerable. The hazard ignores the invulnerable layer.
    const int normal = Layers::NameToLayer("DrawKnife");
    const int invulnerable = Layers::NameToLayer("DrawKnifeInvulnerable");
    const int hazards = Layers::NameToLayer("Hazard");
    Physics::IgnoreLayerCollision(invulnerable, hazards);

    GameObject* knife = Object("knife", {0, 0, 0});
    auto* body = knife->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* shell = Object("shell", {-2, 0, 0}, knife->transform());
    shell->AddComponent<BoxCollider>();
    GameObject* blade = Object("blade", {2, 0, 0}, knife->transform());
    blade->AddComponent<SphereCollider>();
    blade->SetLayer(normal);
    BoxCollider* hazard = StaticBox("hazard", {2, 0, 0}, Vector3::one, true);
    hazard->gameObject()->SetLayer(hazards);
    BoxCollider* zone = StaticBox("zone", {-2, 0, 0}, Vector3::one, true);
    zone->gameObject()->SetLayer(hazards);
    ContactLog* onHazard = Log(hazard);
    ContactLog* onZone = Log(zone);

    Steps(2);
    EXPECT_EQ(onHazard->triggerEnter, 1);
    blade->SetLayer(invulnerable);
    Steps(3);
    EXPECT_EQ(onHazard->triggerExit, 1);
    int stays = onHazard->triggerStay;
    Steps(3);
    EXPECT_EQ(onHazard->triggerStay, stays);
    blade->SetLayer(normal);
    Steps(2);
    EXPECT_EQ(onHazard->triggerEnter, 2);
    // The shell, on the default layer, overlapped the zone throughout.
    EXPECT_EQ(onZone->triggerEnter, 1);
    EXPECT_EQ(onZone->triggerExit, 0);
    EXPECT_EQ(onZone->triggerStay, 9);
}
