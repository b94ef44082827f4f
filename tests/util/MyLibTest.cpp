// The toolbox helpers with the values the rest of the game relies on: wrapping, clamped maps,
// number formatting, circle points, curve rescaling, ear clipping and the seeded draws.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/util/MyLib.h"
#include "game/util/MyRandom.h"

using namespace game;

namespace {

// Compares each axis with a small tolerance, because sines and cosines of right angles do not come
// out as exact zeros. The label tells which case or point failed.
void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
}

}  // namespace

// The index wraps into 0 to size - 1 from either side. -6 in 5 gives 4, since -6 + 10 = 4; the %
// operator alone would give -1. A size of 1 sends everything to 0.
TEST(MyLibTest, LoopIndex) {
    struct Case {
        int index, size, expected;
    };
    for (const Case& c : std::vector<Case>{
             {-1, 5, 4}, {-5, 5, 0}, {-6, 5, 4}, {7, 5, 2}, {0, 5, 0}, {5, 5, 0}, {-11, 5, 4}, {3, 1, 0}})
        EXPECT_EQ(MyLib::LoopIndex(c.index, c.size), c.expected) << c.index << " in " << c.size;
}

// x is mapped from X1..X2 to Y1..Y2 and held between the ends. The source range may run backwards:
// for 10 to 0, x = 2.5 lies (2.5 - 10) / (0 - 10) = 0.75 of the way. When X1 equals X2 there is
// nothing to divide by, and the answer is Y1.
TEST(MyLibTest, MyLerpClampsAndHandlesAnEmptyRange) {
    struct Case {
        float X1, X2, Y1, Y2, x, expected;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 3, 9, 100, 3},
                                           {0, 10, 3, 9, 20, 9},
                                           {0, 10, 3, 9, -5, 3},
                                           {0, 10, 3, 9, 5, 6},
                                           {10, 0, 0, 1, 2.5f, 0.75f}})
        EXPECT_FLOAT_EQ(MyLib::MyLerp(c.X1, c.X2, c.Y1, c.Y2, c.x), c.expected) << c.x;
}

TEST(MyLibTest, ApproximateEqualityIncludesTheBound) {
    // 1, 1.5 and 0.5 are exact in binary, so the difference equals the bound and really tests that
    // the bound is included.
    EXPECT_TRUE(MyLib::IsApproximativelyEqual(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(MyLib::IsApproximativelyEqual(2.0f, 2.0f, 0.0f));
    EXPECT_FALSE(MyLib::IsApproximativelyEqual(1.0f, 1.5f, 0.49f));
}

TEST(MyLibTest, NormalizeNumber) {
    struct Case {
        float value;
        int decimals;
        // The text put between the integer part and the fraction. It does not appear when there
        // are no decimals.
        const char* comma;
        // The text put between groups of three digits; an empty one leaves the digits together.
        const char* separator;
        const char* expected;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties: the first goes down to 0.12 and
    // the second up to 0.38, because 2 and 8 are the even last digits.
    for (const Case& c : std::vector<Case>{
             {999.96f, 1, ".", ",", "1,000.0"},   // the fraction carries into the integer part
             {1234.5f, 2, ".", ",", "1,234.50"},  // padded to the number of decimals
             {0.05f, 2, ".", "", "0.05"},         // leading zeros of the fraction kept
             {1000000.0f, 0, "", " ", "1 000 000"},
             {12345.0f, 0, "", " ", "12 345"},  // the coin counter
             {3.14159f, 2, ".", "", "3.14"},    // the speed readout
             {0.125f, 2, ".", "", "0.12"},      // a half goes to the even neighbour
             {0.375f, 2, ".", "", "0.38"},
             {123.0f, 0, ".", ",", "123"},      // no separator before the first digit
             {1234.7f, -3, ".", ",", "1,234"},  // negative decimals: integer part only, not rounded
             {0.0f, 3, ",", ".", "0,000"}})
        EXPECT_EQ(MyLib::NormalizeNumber(c.value, c.decimals, c.comma, c.separator), c.expected) << c.value;
}

TEST(MyLibTest, CirclePoints) {
    struct Case {
        const char* what;
        std::vector<Vector2> got, expected;
    };
    // After radius and count come the start angle in degrees, the direction and the looping flag.
    // Four points are normally 90 degrees apart; looping spaces them 360 / 3 = 120 apart so that
    // the last repeats the first. The reverted case visits -90, -180, -270 and -360.
    std::vector<Case> cases{
        {"4 points", MyLib::GetCirclePoints(1, 4), {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
        {"looping: 0, 120, 240, 360",
         MyLib::GetCirclePoints(1, 4, 0, false, true),
         {{1, 0}, {-0.5f, 0.8660254f}, {-0.5f, -0.8660254f}, {1, 0}}},
        {"reverted from the bottom, radius 2",
         MyLib::GetCirclePoints(2, 4, -90, true),
         {{0, -2}, {-2, 0}, {0, 2}, {2, 0}}},
    };
    for (const Case& c : cases) {
        // A fatal check, because the loop below indexes both lists with the size of one.
        ASSERT_EQ(c.got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.got.size(); ++i)
            ExpectNear(c.got[i], c.expected[i], std::string(c.what) + " point " + std::to_string(i));
    }

    // The 3D form stands in the plane perpendicular to the direction: facing +x, the circle's x
    // axis becomes world -z and its y axis world up.
    std::vector<Vector3> facing = MyLib::GetCirclePoints(1, 4, Vector3::right);
    ASSERT_EQ(facing.size(), 4u);
    std::vector<Vector3> expected{{0, 0, -1}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(facing[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(facing[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(facing[i].z, expected[i].z, 1e-5f) << i;
    }
}

TEST(MyLibTest, EvaluateRescalesBothAxes) {
    // A straight curve from (2, 10) to (4, 30), read through the ranges X in [0, 100], Y in [0, 1].
    AnimationCurve line = AnimationCurve::Linear(2, 10, 4, 30);
    // X gives a fraction of X1..X2, that fraction picks a time between the curve's first and last
    // key, and the curve value's place between 10 and 30 is carried over to Y1..Y2. X = 25 samples
    // time 2.5, where the curve is 15, a quarter of the way up, so the range -1 to 1 gives -0.5.
    struct Case {
        float X, X1, X2, Y1, Y2, expected;
    };
    for (const Case& c : std::vector<Case>{{50, 0, 100, 0, 1, 0.5f},
                                           {100, 0, 100, 0, 1, 1},
                                           {25, 0, 100, -1, 1, -0.5f},
                                           {200, 0, 100, 0, 1, 1},  // the curve clamps past its last key
                                           {50, 0, 100, 7, 7, 7},   // an empty value range
                                           {3, 3, 3, 0, 1, 0.5f}})  // X1 = X2 samples at time X1
        EXPECT_NEAR(MyLib::Evaluate(line, c.X, c.X1, c.X2, c.Y1, c.Y2), c.expected, 1e-5f) << c.X;
    // One key spans neither time nor value, so there is nothing to rescale and the result is 0.
    AnimationCurve single;
    single.AddKey(0, 5);
    EXPECT_EQ(MyLib::Evaluate(single, 1, 0, 1, 0, 1), 0.0f);
}

// The point is projected onto the line through a and b. Unclamped, the foot may lie outside the
// two points, as at x = -4; clamped, it is held at the nearer end, so x = 14 becomes 10.
TEST(MyLibTest, NearestPointAndRayDistance) {
    Vector3 a(0, 0, 0), b(10, 0, 0);
    struct Case {
        Vector3 point;
        bool clamped;
        Vector3 expected;
    };
    for (const Case& c : std::vector<Case>{{{5, 3, 0}, false, {5, 0, 0}},
                                           {{-4, 1, 0}, false, {-4, 0, 0}},
                                           {{-4, 1, 0}, true, {0, 0, 0}},
                                           {{14, 1, 2}, true, {10, 0, 0}}}) {
        Vector3 got = MyLib::NearestPointOnLine(a, b, c.point, c.clamped);
        EXPECT_TRUE(got == c.expected) << c.point.x << " clamped " << c.clamped;
    }
    // Coincident points: no direction, the answer is the first point.
    EXPECT_TRUE(MyLib::NearestPointOnLine(a, Vector3(0, 0, 1e-6f), Vector3(3, 3, 3)) == a);
    // The ray runs along z, so the 100 drops out and the distance is that of a 3-4-5 triangle.
    EXPECT_FLOAT_EQ(MyLib::DistanceToRay(Vector3(3, 4, 100), Vector3::zero, Vector3::forward), 5.0f);
}

TEST(MyLibTest, AnglesWrapAndClamp) {
    struct Case {
        // n360 is the same angle in 0 up to but not including 360; n180 is in -180 to 180, where
        // the half turn comes out as +180, even from -180.
        float angle, n360, n180;
    };
    for (const Case& c : std::vector<Case>{
             {-90, 270, -90}, {540, 180, 180}, {360, 0, 0}, {-180, 180, 180}, {190, 190, -170}}) {
        EXPECT_FLOAT_EQ(MyLib::NormalizeAngle360(c.angle), c.n360) << c.angle;
        EXPECT_FLOAT_EQ(MyLib::NormalizeAngle180(c.angle), c.n180) << c.angle;
    }
    struct Clamp {
        float angle, min, max, expected;
    };
    // The allowed arc runs upward from min to max and may cross 0: 350 to 20 is 30 degrees wide.
    // An angle outside goes to the nearer end: 330 is 20 degrees from 350 but 50 from 20. The
    // limit comes back as it was given, so 250 becomes -30 and not 330.
    for (const Clamp& c : std::vector<Clamp>{{10, 350, 20, 10},    // inside an arc across 0
                                             {30, 350, 20, 20},    // past the end: nearer end
                                             {330, 350, 20, 350},  // before the start
                                             {100, -30, 60, 60},
                                             {250, -30, 60, -30}})
        EXPECT_FLOAT_EQ(MyLib::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    // Each axis takes the short way round, with its sign: 350 to 10 is +20 and 10 to 350 is -20. A
    // half turn, where both ways are equal, counts as +180.
    Vector3 d = MyLib::DeltaAngle(Vector3(350, 10, 0), Vector3(10, 350, 180));
    EXPECT_FLOAT_EQ(d.x, 20);
    EXPECT_FLOAT_EQ(d.y, -20);
    EXPECT_FLOAT_EQ(d.z, 180);
    Vector2 p = MyLib::AngleToPosition(90, 2);
    ExpectNear(p, {0, 2}, "angle to position");
}

TEST(MyLibTest, TriangulationCutsEarsAndSkipsTheNotch) {
    // Clockwise square: two triangles.
    std::vector<Vector2> square{{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    // The first ear is corner 0 between its neighbours 3 and 1; the corners left make the second
    // triangle.
    EXPECT_EQ(MyLib::TriangulatePolylon(square), (std::vector<int>{3, 0, 1, 1, 2, 3}));
    // The flag reverses the winding inside each triangle, 3 0 1 becoming 1 0 3, and keeps the
    // order of the triangles.
    EXPECT_EQ(MyLib::TriangulatePolylon(square, true), (std::vector<int>{1, 0, 3, 3, 2, 1}));

    // Clockwise L: the notch corner (1, 1) is reflex and no triangle may cover the notch square
    // [1, 2] x [1, 2].
    std::vector<Vector2> l{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    std::vector<int> tris = MyLib::TriangulatePolylon(l);
    // A simple polygon of n corners gives n - 2 triangles: six corners make four triangles, or 12
    // indices.
    ASSERT_EQ(tris.size(), 12u);
    // The cutting starts at corner 1 here. The triangle 5, 0, 1 at corner 0 would have the notch
    // corner (1, 1) exactly on its long side, and points on an edge count as inside.
    EXPECT_EQ(tris, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}));
    // The middle of the missing square, a point no triangle may contain.
    Vector2 notch(1.5f, 1.5f);
    for (size_t t = 0; t < tris.size(); t += 3)
        EXPECT_FALSE(MyLib::IsInTriangle(notch, l[tris[t]], l[tris[t + 1]], l[tris[t + 2]])) << t / 3;

    // Points on an edge count as inside.
    EXPECT_TRUE(MyLib::IsInTriangle({0, 0.5f}, {0, 0}, {0, 1}, {1, 0}));
    EXPECT_FALSE(MyLib::IsInTriangle({-0.1f, 0.5f}, {0, 0}, {0, 1}, {1, 0}));
}

TEST(MyLibTest, RandomHelpersStayInTheirRanges) {
    Random::InitState(3);
    for (int k = 0; k < 200; ++k) {
        // The upper bound is exclusive, so with 2 left out the possible results are 0, 1 and 3.
        int r = MyLib::RandomIntWithout(0, 4, 2);
        EXPECT_TRUE(r >= 0 && r < 4 && r != 2) << r;
        // Both ends are allowed on each axis, and equal bounds, as on z, must return exactly that
        // value.
        Vector3 v = MyLib::RandomVector3(Vector3(0, 10, -1), Vector3(1, 11, -1));
        EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 10 && v.y <= 11 && v.z == -1);
        // The maximum length is exclusive as well: 2 to 4 gives strings of two or three
        // characters.
        std::string s = MyLib::RandomString(2, 4, "ab");
        EXPECT_TRUE(s.size() >= 2 && s.size() < 4) << s;
        EXPECT_EQ(s.find_first_not_of("ab"), std::string::npos) << s;
    }
    // Leaving out a number that lies outside the range must not push the result past the upper
    // bound.
    EXPECT_EQ(MyLib::RandomIntWithout(0, 4, 9) < 4, true);
}

TEST(MyLibTest, SeededRangeRepeatsAndFollowsTheSceneSeed) {
    Runtime rt;
    GameObject* go = GameObject::Create("Random");
    auto* random = go->AddComponent<MyRandom>();
    // The instance is set as soon as the component is added, before a frame has run.
    ASSERT_EQ(MyRandom::instance, random);
    random->seed = 5;
    // The third argument is a seed of the call's own. It is added to the scene's seed, so the same
    // arguments repeat the same number for as long as the scene seed stays at 5.
    int first = MyRandom::Range(0, 10, 42);
    EXPECT_EQ(MyRandom::Range(0, 10, 42), first);
    // The draw re-seeds the shared generator: later unseeded draws continue from seed 42 + 5.
    float after = Random::value();
    // Replays by hand what the seeded call did: seed with 47, then draw one integer. The next
    // value matches only if that call used exactly one such draw of the shared generator.
    Random::InitState(47);
    Random::Range(0, 10);
    EXPECT_EQ(Random::value(), after);
    float f = MyRandom::Range(1.0f, 2.0f, 7);
    EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    EXPECT_EQ(MyRandom::Range(1.0f, 2.0f, 7), f);
    DestroyImmediate(go);
    // The pointer is cleared during the destruction itself, so nothing is left pointing at a dead
    // component.
    EXPECT_EQ(MyRandom::instance, nullptr);
}

TEST(MyLibTest, ColoursLayersAndSmallHelpers) {
    // Channels are compared one by one: red and green are each off by 0.1, and their sum is not
    // what counts. The added 1e-6 covers float rounding in those differences.
    EXPECT_TRUE(MyLib::IsSameColor(Color(0.5f, 0.5f, 0.5f, 1), Color(0.6f, 0.4f, 0.5f, 1), 0.1f + 1e-6f));
    // Alpha is compared too: a difference of 0.2 there is enough to fail.
    EXPECT_FALSE(MyLib::IsSameColor(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.5f, 0.5f, 0.8f), 0.1f));
    Runtime rt;
    GameObject* go = GameObject::Create("Layered");
    go->SetLayer(3);
    // A mask holds one bit per layer, so layer 3 is bit 3, not the number 3.
    EXPECT_TRUE(MyLib::IsInLayerMask(go, 1 << 3));
    EXPECT_FALSE(MyLib::IsInLayerMask(go, (1 << 2) | (1 << 4)));
    int a = 1, b = 2;
    MyLib::Swap(a, b);
    // One number checks both variables: a = 2 and b = 1 give 21.
    EXPECT_EQ(a * 10 + b, 21);
    EXPECT_EQ(MyLib::MaxOfList(std::vector<int>{3, 9, -2}), 9);
    // With only negative numbers, a search that started from 0 would wrongly answer 0.
    EXPECT_FLOAT_EQ(MyLib::MaxOfList(std::vector<float>{-3.5f, -1.25f}), -1.25f);
    EXPECT_TRUE(MyLib::IsPair(-4));
    EXPECT_FALSE(MyLib::IsPair(7));
    // A nonzero number, negative ones included, becomes true, and true becomes 1, so the round
    // trip does not keep the -3.
    EXPECT_EQ(MyLib::BoolToInt(MyLib::IntToBool(-3)), 1);
}

TEST(MyLibTest, RotationsAndPlanes) {
    Runtime rt;
    GameObject* go = GameObject::Create("Looker");
    MyLib::MyLookAt(go->transform(), Vector3(5, 0, 0));
    Vector3 f = go->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-5f);
    EXPECT_NEAR(f.z, 0, 1e-5f);

    Quaternion a = Quaternion::Euler(0, 30, 0), b = Quaternion::Euler(0, 75, 0);
    // The difference goes on the left of the product, so it is a turn in world axes, here 45
    // degrees about up.
    EXPECT_TRUE(MyLib::FromToRotation(a, b) * a == b);

    // The floor (up = +y, at height 2) and a wall (up = +x, at x = 3) meet along z at (3, 2).
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, 2, 0));
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(3, 7, 1));
    // Turning -90 degrees about z takes the up axis from +y to +x, which makes the wall's plane x
    // = 3. Its y and z position only slide it within that plane.
    wall->transform()->SetRotation(Quaternion::Euler(0, 0, -90));
    // Starts with values that are no solution, so the checks below prove that the point was
    // written. Its z is not checked, since the line runs along z.
    Vector3 point(9, 9, 9), dir;
    ASSERT_TRUE(MyLib::planePlaneIntersection(point, dir, floor->transform(), wall->transform()));
    EXPECT_NEAR(point.x, 3, 1e-5f);
    EXPECT_NEAR(point.y, 2, 1e-5f);
    // The line has no preferred end, so either sign of the direction is accepted.
    EXPECT_NEAR(std::fabs(dir.z), 1, 1e-5f);
    Vector3 untouched(9, 9, 9);
    // A plane compared with itself is parallel, and there is no single line to return. The call
    // answers false and must leave the caller's point as it was.
    EXPECT_FALSE(MyLib::planePlaneIntersection(untouched, dir, floor->transform(), floor->transform()));
    EXPECT_TRUE(untouched == Vector3(9, 9, 9));
}

TEST(MyLibTest, RotationPidTurnsABodyTowardItsTarget) {
    Runtime rt;
    GameObject* go = GameObject::Create("Body");
    go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    // Without gravity and angular drag, the controller alone changes the body's spin.
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    rt.Run(1, 0.02);

    // One step, proportional only: the error is a quarter turn about up, in radians.
    Vector3 integral = Vector3::zero;
    // The last three numbers are the proportional, integral and derivative gains. The integral
    // belongs to the caller and is updated through the reference, so the same vector has to be
    // passed again at each step.
    MyLib::DoRotationPID(Vector3(0, 90, 0), body, integral, 1, 0, 0);
    rt.Run(1, 0.02);
    const float quarter = 1.5707963f;
    // The error times the step: 1.5708 * 0.02 = 0.0314. The body's spin gains the same amount, so
    // the output acts as an angular acceleration.
    EXPECT_NEAR(integral.y, quarter * 0.02f, 1e-5f);
    EXPECT_NEAR(body->angularVelocity().y, quarter * 0.02f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().x, 0, 1e-6f);

    // Damped: it settles on the target.
    for (int step = 0; step < 200; ++step) {
        // Called once before each step, for 200 * 0.02 = 4 s. The integral keeps growing, but its
        // gain is 0, so it has no effect.
        MyLib::DoRotationPID(Vector3(0, 90, 0), body, integral, 20, 0, 8);
        rt.Run(1, 0.02);
    }
    EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::Euler(0, 90, 0)), 1.0f);
}

TEST(MyLibTest, ColliderBoundsAndAverageCenter) {
    Runtime rt;
    GameObject* go = GameObject::Create("Colliders");
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({1, 2, 3});
    box->SetSize({2, 4, 6});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(0.25f);
    auto* mesh = go->AddComponent<MeshCollider>();
    // The corners span x from -1 to 3, y from 0 to 2 and z from 0 to 1, which gives the centre (1,
    // 1, 0.5) and the size (4, 2, 1) expected below.
    mesh->SetMesh({{-1, 0, 0}, {3, 0, 0}, {0, 2, 1}}, {0, 1, 2});
    struct Case {
        const Collider* collider;
        Vector3 center, size;
    };
    for (const Case& c : std::vector<Case>{{box, {1, 2, 3}, {2, 4, 6}},
                                           {capsule, {0, 0, 0}, {1, 3, 1}},
                                           {sphere, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
                                           {mesh, {1, 1, 0.5f}, {4, 2, 1}},
                                           {nullptr, {0, 0, 0}, {0, 0, 0}}}) {
        // Bounds are in the collider's own space. A null collider is accepted and gives an empty
        // box at the origin.
        Bounds b = MyLib::GetColliderLocalBounds(c.collider);
        EXPECT_TRUE(b.center == c.center) << b.center.x << " " << b.center.y << " " << b.center.z;
        EXPECT_TRUE(b.size() == c.size) << b.size().x << " " << b.size().y << " " << b.size().z;
    }

    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({2, 0, 0});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({0, 4, 2});
    std::vector<Rigidbody*> bodies{a->AddComponent<Rigidbody>(), b->AddComponent<Rigidbody>()};
    EXPECT_TRUE(MyLib::GetAverageCenter(bodies) == Vector3(1, 2, 1));
    // An empty list has nothing to divide by and gives zero.
    EXPECT_TRUE(MyLib::GetAverageCenter({}) == Vector3::zero);
}

TEST(MyLibTest, PaletteOfATexture) {
    Runtime rt;
    // 4 x 4: twelve red pixels, three blue ones and a near-red that joins red's entry.
    auto texture = Texture2D::Create(4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            texture->SetPixel(x, y, Color(1, 0, 0, 1));
    texture->SetPixel(1, 1, Color(0, 0, 1, 1));
    texture->SetPixel(2, 1, Color(0, 0, 1, 1));
    texture->SetPixel(3, 3, Color(0, 0, 1, 1));
    texture->SetPixel(0, 0, Color(0.9f, 0, 0, 1));
    // The near-red differs from red by 0.1, inside the tolerance of 0.15, so it is counted there;
    // blue is far outside and opens an entry of its own. Entries with more samples come first.
    std::vector<Color> palette = MyLib::GetMainColors(texture.get(), 0.15f);
    ASSERT_EQ(palette.size(), 2u);
    // Red first (13 samples, their mean), then blue.
    EXPECT_NEAR(palette[0].r, (texture->GetPixel(0, 0).r + 12) / 13, 1e-5f);  // 8-bit texels
    EXPECT_TRUE(palette[1] == Color(0, 0, 1, 1));
    // A palette limit stops the sampling: with tolerance 0 every shade is its own entry.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            texture->SetPixel(x, y, Color(x * 0.25f, y * 0.25f, 0, 1));
    EXPECT_EQ(MyLib::GetMainColors(texture.get(), 0.0f, 0.01f, 5).size(), 6u);
}

TEST(MyLibTest, CombinedMeshOffsetsTheSecondMeshsIndices) {
    Runtime rt;
    auto a = Mesh::Create("a");
    a->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    a->SetTriangles({0, 1, 2});
    auto b = Mesh::Create("b");
    b->SetVertices({{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}});
    // The number of submeshes is raised before triangles are assigned to submesh 1.
    b->SetSubMeshCount(2);
    b->SetTriangles({0, 1, 2}, 0);
    b->SetTriangles({1, 3, 2}, 1);
    auto combined = MyLib::CombineMesh({a, b});
    EXPECT_EQ(combined->vertexCount(), 7);
    EXPECT_EQ(combined->subMeshCount(), 2);
    // Submeshes are merged by number. The second mesh's vertices follow the three of the first, so
    // its 0, 1, 2 become 3, 4, 5.
    EXPECT_EQ(combined->GetTriangles(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Only the second mesh has a submesh 1; its 1, 3, 2 shift by 3 as well.
    EXPECT_EQ(combined->GetTriangles(1), (std::vector<int>{4, 6, 5}));
}

TEST(MyLibTest, SavedListsAndTheScoreHistory) {
    Runtime rt;
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::string dir = testing::TempDir() + "mylib_saves_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    Prefs::SetSaveDirectory(dir);
    MyLib::SaveIntList("Test", {5, -2, 9});
    // A list is stored as its length under the name plus "count" and one entry per index, so
    // "Test1" is the second element.
    EXPECT_EQ(Prefs::GetInt("Testcount"), 3);
    EXPECT_EQ(Prefs::GetInt("Test1"), -2);
    EXPECT_EQ(MyLib::LoadIntList("Test"), (std::vector<int>{5, -2, 9}));
    EXPECT_TRUE(MyLib::LoadIntList("Nothing").empty());
    for (int score : {10, 20, 30, 40})
        MyLib::AddInScoreHistory(score, 3);
    // The history keeps the latest three scores, oldest first: adding 40 drops the 10.
    EXPECT_EQ(MyLib::LoadIntList("ScoreHistory"), (std::vector<int>{20, 30, 40}));
    // The save directory is set through a static call, so it is reset before the folder is
    // deleted.
    Prefs::SetSaveDirectory("");
    std::filesystem::remove_all(dir);
}

TEST(MyLibTest, PointerInARectangle) {
    Runtime rt;
    rt.Service<InputSystem>().SetScreenSizeSilently(400, 800);
    auto script = std::make_shared<ScriptedInput>();
    script->HoldFrames(1, 1, {100, 600});
    Input::UseScript(script);
    // One frame has to pass for the scripted pointer position to reach the input.
    rt.Step(1.0 / 60);
    // A 200 x 100 rectangle: the screen maps onto it, with (0, 0) at its centre.
    auto* rect = static_cast<RectTransform*>(RectTransform::CreateObject("Panel", nullptr)->transform());
    rect->SetSizeDelta({200, 100});
    Vector2 local = MyLib::GetLocalMousePos(rect);
    // The pointer is a quarter of the way across the screen: 0.25 * 200 - 100 = -50. On y it is
    // three quarters up: 0.75 * 100 - 50 = 25.
    EXPECT_FLOAT_EQ(local.x, 100.0f / 400 * 200 - 100);
    EXPECT_FLOAT_EQ(local.y, 600.0f / 800 * 100 - 50);
    EXPECT_TRUE(MyLib::GetLocalMousePos(nullptr) == Vector2::zero);
}
