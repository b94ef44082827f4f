// Collider shapes and queries, static colliders following their transforms (including scale
// from and to zero), mesh colliders fed new data, convex hulls and compounds rebuilt.
#include <cmath>

#include "PhysicsTestScene.h"

#include "engine/core/Log.h"
#include "engine/physics/ConvexHull.h"

using namespace physics_test;

namespace {
class ColliderTest : public PhysicsScene {};

// A unit cube as mesh data, centred on the origin.
void Cube(std::vector<Vector3>& v, std::vector<int>& t) {
    v.clear();
    for (int i = 0; i < 8; ++i)
        v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    t = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
         2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

// A flat square of half size h at height y, made of 2 or 8 triangles.
void Floor(float y, float h, bool fine, std::vector<Vector3>& v, std::vector<int>& t) {
    v.clear();
    t.clear();
    int n = fine ? 2 : 1;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            v.push_back({-h + 2 * h * i / n, y, -h + 2 * h * j / n});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
}
}  // namespace

TEST_F(ColliderTest, QueriesOnEachShape) {
    std::vector<Vector3> cubeV;
    std::vector<int> cubeT;
    Cube(cubeV, cubeT);

    GameObject* box = Object("box", {0, 0, 0});
    box->transform()->SetLocalScale({2, 1, 1});
    box->AddComponent<BoxCollider>()->SetCenter({0.5f, 0, 0});  // spans x 0..2
    GameObject* sphere = Object("sphere", {10, 0, 0});
    sphere->AddComponent<SphereCollider>()->SetRadius(1);
    GameObject* capsule = Object("capsule", {20, 0, 0});
    auto* cap = capsule->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.5f);
    cap->SetHeight(3);
    cap->SetDirection(0);  // along x: 18.5 .. 21.5
    GameObject* hull = Object("hull", {30, 0, 0});
    hull->transform()->SetLocalScale({1, 4, 1});
    auto* convex = hull->AddComponent<MeshCollider>();
    convex->SetConvex(true);
    convex->SetMesh(cubeV, cubeT);
    GameObject* mesh = Object("mesh", {40, 0, 0});
    mesh->transform()->SetRotation(Quaternion::Euler(0, 0, 90));  // the cube turned on its side
    mesh->AddComponent<MeshCollider>()->SetMesh(cubeV, cubeT);

    struct Case {
        GameObject* object;
        Vector3 boundsMin, boundsMax;
        Vector3 probe, closest;
        Vector3 rayOrigin;
        float rayDistance;  // along +y from rayOrigin
    };
    const Case cases[] = {
        {box, {0, -0.5f, -0.5f}, {2, 0.5f, 0.5f}, {3, 2, 0}, {2, 0.5f, 0}, {1, -5, 0}, 4.5f},
        {sphere, {9, -1, -1}, {11, 1, 1}, {10, 3, 0}, {10, 1, 0}, {10, -5, 0}, 4},
        {capsule, {18.5f, -0.5f, -0.5f}, {21.5f, 0.5f, 0.5f}, {23, 0, 0}, {21.5f, 0, 0}, {21, -5, 0}, 4.5f},
        {hull, {29.5f, -2, -0.5f}, {30.5f, 2, 0.5f}, {30, 5, 0}, {30, 2, 0}, {30, -5, 0}, 3},
        {mesh, {39.5f, -0.5f, -0.5f}, {40.5f, 0.5f, 0.5f}, {40, 0, 3}, {40, 0, 0.5f}, {40.2f, -5, 0}, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->name());
        Collider* col = c.object->GetComponent<Collider>();
        Bounds b = col->bounds();
        ExpectVec(b.min(), c.boundsMin.x, c.boundsMin.y, c.boundsMin.z, 1e-4f);
        ExpectVec(b.max(), c.boundsMax.x, c.boundsMax.y, c.boundsMax.z, 1e-4f);
        ExpectVec(col->ClosestPoint(c.probe), c.closest.x, c.closest.y, c.closest.z, 1e-3f);
        RaycastHit hit;
        ASSERT_TRUE(col->Raycast(Ray(c.rayOrigin, Vector3::up), hit, 100));
        // Hull surfaces carry a 0.01 collision margin.
        EXPECT_NEAR(hit.distance, c.rayDistance, 0.011f);
        ExpectVec(hit.normal, 0, -1, 0, 1e-3f);
        EXPECT_EQ(hit.collider, col);
        EXPECT_FALSE(col->Raycast(Ray(c.rayOrigin, Vector3::up), hit, c.rayDistance - 0.1f));
        EXPECT_FALSE(col->Raycast(Ray(c.rayOrigin, Vector3::down), hit, 100));
    }
    // Inside a closed shape: the point itself, and no hit from within.
    RaycastHit hit;
    ExpectVec(sphere->GetComponent<Collider>()->ClosestPoint({10.2f, 0, 0}), 10.2f, 0, 0);
    EXPECT_FALSE(sphere->GetComponent<Collider>()->Raycast(Ray({10, 0, 0}, Vector3::up), hit, 100));

    // The world cast finds the nearest and honours the layer mask.
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 0, 0}, Vector3::right), hit));
    EXPECT_EQ(hit.collider->gameObject(), box);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    box->SetLayer(2);  // "Ignore Raycast"
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 0, 0}, Vector3::right), hit));
    EXPECT_EQ(hit.collider->gameObject(), sphere);
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 0, 0}, Vector3::right), hit, 10));

    // Disabled colliders answer with safe values.
    sphere->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(sphere->GetComponent<Collider>()->bounds().size(), Vector3::zero);
    ExpectVec(sphere->GetComponent<Collider>()->ClosestPoint({10, 5, 0}), 10, 5, 0);
}

TEST_F(ColliderTest, StaticColliderFollowsItsTransformAndWaitsOutZeroScale) {
    BoxCollider* ground = StaticBox("ground", {0, -0.5f, 0}, {4, 1, 4});
    Rigidbody* ball = Ball("ball", {0, 2, 0});
    Steps(60);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);

    // The ground lifted by its Transform wakes the sleeping ball and carries it up.
    ball->Sleep();
    for (int i = 0; i < 50; ++i) {
        ground->transform()->SetPosition({0, -0.5f + 0.02f * (i + 1), 0});
        Steps(1);
    }
    Steps(20);  // a static collider teleports: the ball is pushed out over a few steps
    EXPECT_NEAR(ball->position().y, 1.5f, 0.02f);

    // Scaled to nothing: suspended (no NaN anywhere), the ball falls.
    for (Vector3 s : {Vector3(0, 0, 0), Vector3(1, 1e-6f, 1), Vector3(std::nanf(""), 1, 1)}) {
        ground->transform()->SetLocalScale(s);
        Steps(1);
        EXPECT_EQ(ground->bounds().size(), Vector3::zero);
        EXPECT_TRUE(std::isfinite(ball->position().y));
    }
    ground->transform()->SetLocalScale(Vector3::zero);
    Steps(30);
    EXPECT_LT(ball->position().y, 0.0f);
    EXPECT_TRUE(std::isfinite(ball->velocity().y));

    // Growing back from zero (a section flying in), it catches a new ball.
    ball->transform()->SetPosition({0, 4, 0});
    ball->SetVelocity(Vector3::zero);
    for (int i = 1; i <= 10; ++i) {
        ground->transform()->SetLocalScale(Vector3::one * (0.1f * i));
        Steps(1);
    }
    Steps(60);
    EXPECT_NEAR(ball->position().y, 1.5f, 0.03f);
    ExpectVec(ground->bounds().size(), 4, 1, 4);
}

TEST_F(ColliderTest, MeshColliderRebuildsFromNewData) {
    std::vector<Vector3> v;
    std::vector<int> t;
    Floor(0, 3, false, v, t);
    GameObject* floor = Object("floor", {0, 0, 0});
    auto* mesh = floor->AddComponent<MeshCollider>();
    mesh->SetMesh(v, t);
    Rigidbody* ball = Ball("ball", {0, 2, 0});
    Steps(60);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);

    // Same triangles, lowered vertices: the tree is refitted and the ball settles lower.
    Floor(-1, 3, false, v, t);
    mesh->SetMesh(v, t);
    Steps(60);
    EXPECT_NEAR(ball->position().y, -0.5f, 0.02f);

    // New topology; within one frame only the last data counts.
    Floor(5, 3, false, v, t);
    mesh->SetMesh(v, t);
    Floor(-2, 3, true, v, t);
    mesh->SetMesh(v, t);
    Steps(60);
    EXPECT_NEAR(ball->position().y, -1.5f, 0.02f);
    EXPECT_NEAR(mesh->bounds().center.y, -2, 1e-5f);

    // Broken data logs and empties the collider.
    LogCapture capture;
    mesh->SetMesh(v, {0, 1, 99});
    EXPECT_EQ(capture.Errors().size(), 1u);
    Steps(30);
    EXPECT_LT(ball->position().y, -2.0f);
}

TEST_F(ColliderTest, ConvexHullIsSimplifiedAndStretchedByScale) {
    // 2000 points on a unit sphere: at most 255 corners, still round.
    std::vector<Vector3> points;
    for (int i = 0; i < 2000; ++i) {
        float y = 1 - 2 * (i + 0.5f) / 2000, r = std::sqrt(1 - y * y), phi = 2.39996323f * i;
        points.push_back({std::cos(phi) * r, y, std::sin(phi) * r});
    }
    std::vector<Vector3> hull = ComputeConvexHull(points);
    EXPECT_LE(hull.size(), 255u);
    EXPECT_GE(hull.size(), 200u);
    for (const Vector3& p : hull)
        EXPECT_NEAR(p.magnitude(), 1, 1e-3f);

    // A convex cube scaled (1, 2, 1) as a dynamic body comes to rest 1 unit above the ground.
    std::vector<Vector3> v;
    std::vector<int> t;
    Cube(v, t);
    StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* piece = Object("piece", {0, 3, 0});
    piece->transform()->SetLocalScale({1, 2, 1});
    auto* mc = piece->AddComponent<MeshCollider>();
    mc->SetConvex(true);
    mc->SetMesh(v, t);
    Rigidbody* body = piece->AddComponent<Rigidbody>();
    Steps(100);
    EXPECT_NEAR(body->position().y, 1.0f, 0.02f);
    EXPECT_EQ(mc->hullVertices().size(), 8u);

    // A non-convex mesh cannot ride a dynamic body: it is left out with an error.
    LogCapture capture;
    GameObject* bad = Object("bad", {5, 3, 0});
    bad->AddComponent<MeshCollider>()->SetMesh(v, t);
    Rigidbody* badBody = bad->AddComponent<Rigidbody>();
    Steps(60);
    EXPECT_EQ(capture.Errors().size(), 1u);
    EXPECT_LT(badBody->position().y, 0.0f);
    badBody->SetIsKinematic(true);
    Steps(1);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(ColliderTest, CompoundRebuildsWhenAChildMovesScalesOrToggles) {
    // A body resting on two feet; taking feet away, moving and growing them changes its height.
    StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* table = Object("table", {0, 2, 0});
    Rigidbody* body = table->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject* left = Object("left", {-1, 2, 0}, table->transform());
    auto* leftFoot = left->AddComponent<BoxCollider>();
    GameObject* right = Object("right", {1, 2, 0}, table->transform());
    right->AddComponent<BoxCollider>();
    Steps(60);
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);

    right->transform()->SetLocalScale(
        {1, 3, 1});  // the right foot now reaches 1 below the centre... and above
    Steps(60);
    EXPECT_NEAR(body->position().y, 1.5f, 0.02f);

    right->transform()->SetLocalPosition({1, 1, 0});  // raised by 1: the body sinks by 1
    Steps(60);
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);

    right->SetActive(false);
    leftFoot->SetCenter({0, 2, 0});  // the left foot is now 2 above the centre
    Steps(60);
    EXPECT_NEAR(body->position().y, -1.5f, 0.02f);
}
