/*
 * Checks engine::Vector2, Vector3 and a little of Vector4: comparison thresholds, arithmetic,
 * projections, angles and limited steps. Some properties are fixed at compile time, and the rest
 * run as independent tests, the longer ones driven by tables. The thresholds are probed from both
 * sides, because normalization, equality and angles each treat very small values specially. The
 * sign conventions are fixed here too: x right, y up and z forward, with 2D angles positive
 * counter-clockwise.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/math/Math.h"
#include "math/Expect.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::ExpectNear;

static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<Vector4>);
// Being evaluated by the compiler, this also requires Cross, the constants and the constructors to
// stay constexpr.
static_assert(Vector3::Cross(Vector3::right, Vector3::up).z == 1.0f, "left-handed: right x up = forward");
static_assert(Vector3(1.0f, 2.0f).z == 0.0f);

TEST(Vector, NormalizeGivesZeroAtOrBelowTheThreshold) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // The inputs 0.9e-5 and 1.1e-5 bracket a limit of 1e-5 on the length. Below it the result is
    // zero, so a caller must not count on getting a unit vector back.
    const Case cases[] = {
        {{0.9e-5f, 0.0f, 0.0f}, Vector3::zero},
        {{0.0f, 0.0f, 0.0f}, Vector3::zero},
        {{1.1e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 3.0f, 4.0f}, {0.0f, 0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.x + c.in.y);
        ExpectNear(c.in.normalized(), c.out);
        ExpectNear(Vector3::Normalize(c.in), c.out);
    }
    ExpectNear(Vector2(0.0f, 0.9e-5f).normalized(), Vector2::zero);
    ExpectNear(Vector2(3.0f, -4.0f).normalized(), Vector2(0.6f, -0.8f));
    Vector3 v(0.0f, 0.0f, -2.0f);
    // The member form changes the vector in place, unlike normalized() and the static Normalize,
    // whose results are used above.
    v.Normalize();
    ExpectNear(v, Vector3::back);
}

TEST(Vector, EqualityIsSquaredDistanceBelow1em10) {
    // The difference 9e-6 squares to 8.1e-11 and passes; 1.1e-5 squares to 1.21e-10 and doesn't.
    // Equality of this kind is not transitive, so a chain of equal vectors can drift apart.
    EXPECT_TRUE(Vector3(1.0f, 1.0f, 1.0f) == Vector3(1.0f, 1.0f, 1.000009f));
    EXPECT_FALSE(Vector3(0.0f, 0.0f, 0.0f) == Vector3(0.0f, 0.0f, 1.1e-5f));
    EXPECT_TRUE(Vector3(0.0f, 0.0f, 0.0f) != Vector3(0.0f, 0.0f, 1.1e-5f));
    // Two axes of 8e-6 each: 1.28e-10, unequal though each axis alone would pass.
    EXPECT_FALSE(Vector3::zero == Vector3(8e-6f, 8e-6f, 0.0f));
    EXPECT_TRUE(Vector2(5.0f, 5.0f) == Vector2(5.000009f, 5.0f));
    EXPECT_FALSE(Vector2::zero == Vector2(8e-6f, 8e-6f));
}

TEST(Vector, ArithmeticAndScale) {
    Vector3 a(1.0f, 2.0f, 3.0f);
    Vector3 b(4.0f, -5.0f, 6.0f);
    ExpectNear(a + b, Vector3(5.0f, -3.0f, 9.0f));
    ExpectNear(a - b, Vector3(-3.0f, 7.0f, -3.0f));
    ExpectNear(-a, Vector3(-1.0f, -2.0f, -3.0f));
    ExpectNear(2.0f * a, a * 2.0f);
    ExpectNear(a / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    ExpectNear(Vector3::Scale(a, b), Vector3(4.0f, -10.0f, 18.0f));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 12.0f);
    // x = 2 * 6 - 3 * -5 = 27, y = 3 * 4 - 1 * 6 = 6, z = 1 * -5 - 2 * 4 = -13.
    ExpectNear(Vector3::Cross(a, b), Vector3(27.0f, 6.0f, -13.0f));
    EXPECT_FLOAT_EQ(a[0] + a[1] + a[2], 6.0f);
    ExpectNear(Vector3::Min(a, b), Vector3(1.0f, -5.0f, 3.0f));
    ExpectNear(Vector3::Max(a, b), Vector3(4.0f, 2.0f, 6.0f));
    // Widening to three components fills z with 0, and narrowing drops it.
    ExpectNear(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
    ExpectNear(static_cast<Vector2>(a), Vector2(1.0f, 2.0f));
}

TEST(Vector, LerpClampsAndMoveTowardsStops) {
    Vector3 a(0.0f, 0.0f, 0.0f);
    Vector3 b(2.0f, 4.0f, 0.0f);
    ExpectNear(Vector3::Lerp(a, b, 0.25f), Vector3(0.5f, 1.0f, 0.0f));
    ExpectNear(Vector3::Lerp(a, b, 1.5f), b);
    ExpectNear(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(3.0f, 6.0f, 0.0f));
    // The distance is 5, so a step of 2.5 gets halfway. The next step of 6 is longer than the
    // distance and must land on the target without passing it.
    ExpectNear(Vector3::MoveTowards(a, Vector3(3.0f, 4.0f, 0.0f), 2.5f), Vector3(1.5f, 2.0f, 0.0f));
    ExpectNear(Vector3::MoveTowards(a, Vector3(3.0f, 4.0f, 0.0f), 6.0f), Vector3(3.0f, 4.0f, 0.0f));
    ExpectNear(Vector3::ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 2.5f), Vector3(1.5f, 2.0f, 0.0f));
    ExpectNear(Vector3::ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 6.0f), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1.0f, 1.0f, 1.0f), Vector3(1.0f, 4.0f, 5.0f)), 5.0f);
}

TEST(Vector, ProjectionsAndReflection) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    ExpectNear(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 2.0f, 0.0f));
    // The normal need not have unit length: dot 3 over squared length 2 gives the factor 1.5.
    ExpectNear(Vector3::Project(v, Vector3(1.0f, 1.0f, 0.0f)), Vector3(1.5f, 1.5f, 0.0f));
    // A zero direction would mean dividing by 0. Project then gives zero, and ProjectOnPlane below
    // gives back the whole vector, so the two still add up to v.
    ExpectNear(Vector3::Project(v, Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3(0.0f, 5.0f, 0.0f)), Vector3(1.0f, 0.0f, 3.0f));
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3(1.0f, 1.0f, 0.0f)), Vector3(-0.5f, 0.5f, 3.0f));
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    // in - 2 * dot * normal, with dot = -1, turns y from -1 to 1 and keeps x.
    ExpectNear(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up), Vector3(1.0f, 1.0f, 0.0f));
    ExpectNear(Vector2::Reflect(Vector2(2.0f, -3.0f), Vector2::right), Vector2(-2.0f, -3.0f));
}

TEST(Vector, AnglesInDegrees) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // Lengths cancel out, except when their product is too small to divide by.
    const Case cases[] = {
        {Vector3::right, Vector3(1.0f, 1.0f, 0.0f), 45.0f},
        {Vector3::right, Vector3(-2.0f, 0.0f, 0.0f), 180.0f},
        {Vector3(3.0f, 0.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), 0.0f},
        {Vector3::forward, Vector3(0.0f, 1.0f, -1.0f), 135.0f},
        // |a| * |b| = 1e-16 < 1e-15: treated as no angle rather than acos of noise.
        {Vector3(1e-8f, 0.0f, 0.0f), Vector3(0.0f, 1e-8f, 0.0f), 0.0f},
        {Vector3::zero, Vector3::up, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    }
    EXPECT_NEAR(Vector2::Angle(Vector2(1.0f, 0.0f), Vector2(-1.0f, 1.0f)), 135.0f, 1e-3f);
}

TEST(Vector, SignedAngleSignFollowsTheAxis) {
    struct Case {
        Vector3 from, to, axis;
        float angle;
    };
    // The size is the plain angle, and the sign comes from the dot of the axis with from x to.
    // Forward x up is (-1, 0, 0), so right as axis gives -90, while (0, 1, 1) gives a dot of 0 and
    // stays positive.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, Vector3::up, 90.0f},
        {Vector3::forward, Vector3::right, Vector3::down, -90.0f},
        {Vector3::right, Vector3::forward, Vector3::up, -90.0f},
        {Vector3::forward, Vector3::up, Vector3::right, -90.0f},
        {Vector3::forward, Vector3::up, Vector3(0.0f, 1.0f, 1.0f), 90.0f},
        // A parallel axis makes the sign term 0, which counts as positive.
        {Vector3::forward, Vector3::back, Vector3::up, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-3f);
    }
}

TEST(Vector, TwoDSignedAngleIsCounterClockwisePositive) {
    struct Case {
        Vector2 from, to;
        float angle;
    };
    // The sign is that of x1 * y2 - y1 * x2. For (1, 1) and (1, -1) it is -1 - 1 = -2, so the
    // angle is -90; for opposite vectors it is 0, which counts as positive.
    const Case cases[] = {
        {{1.0f, 0.0f}, {0.0f, 1.0f}, 90.0f},     {{0.0f, 1.0f}, {1.0f, 0.0f}, -90.0f},
        {{1.0f, 0.0f}, {-1.0f, 0.0f}, 180.0f},   {{1.0f, 1.0f}, {1.0f, -1.0f}, -90.0f},
        {{2.0f, 0.0f}, {-1.0f, -1.0f}, -135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.angle, 1e-3f);
    }
    // Perpendicular is (-y, x), a quarter turn counter-clockwise, the same sense as Rotate.
    ExpectNear(Vector2::Perpendicular(Vector2(2.0f, 1.0f)), Vector2(-1.0f, 2.0f));
    ExpectNear(Vector2::Rotate(Vector2(1.0f, 0.0f), 30.0f), Vector2(0.8660254f, 0.5f));
}

TEST(Vector, RotateTowardsLimitsTurnAndLength) {
    Vector3 r = Vector3::RotateTowards(Vector3::forward, Vector3(3.0f, 0.0f, 0.0f),
                                       30.0f * engine::Mathf::Deg2Rad, 0.5f);
    // The turn is given in radians and is limited apart from the length: 30 degrees towards +x
    // gives (sin 30, 0, cos 30), and the length grows from 1 by at most 0.5 to 1.5.
    ExpectNear(r, Vector3(0.5f * 1.5f, 0.0f, 0.8660254f * 1.5f));
    // A limit of 2 radians covers the quarter turn and 5 covers the growth of 2, so the target is
    // reached exactly.
    ExpectNear(Vector3::RotateTowards(Vector3::forward, Vector3(3.0f, 0.0f, 0.0f), 2.0f, 5.0f),
               Vector3(3.0f, 0.0f, 0.0f));
    // Opposite directions still turn, about a perpendicular axis.
    Vector3 opposite =
        Vector3::RotateTowards(Vector3::forward, Vector3::back, 90.0f * engine::Mathf::Deg2Rad, 0.0f);
    // Many axes are perpendicular to forward, so the test leaves the choice open and checks only
    // the quarter turn and the kept length.
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::forward), 0.0f, 1e-5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
}

TEST(Vector, OrthoNormalizeMakesAUnitPerpendicularPair) {
    Vector3 n(0.0f, 2.0f, 0.0f);
    Vector3 t(1.0f, 1.0f, 0.0f);
    // Both arguments are changed in place, and n sets the direction: t loses its part along n, (1,
    // 1, 0) - (0, 1, 0) = (1, 0, 0). Swapping them would give a different pair.
    Vector3::OrthoNormalize(n, t);
    ExpectNear(n, Vector3::up);
    ExpectNear(t, Vector3::right);
}

TEST(Vector, ConstantsPointTheRightWay) {
    ExpectNear(Vector3::forward, Vector3(0.0f, 0.0f, 1.0f));
    ExpectNear(Vector3::back, Vector3(0.0f, 0.0f, -1.0f));
    ExpectNear(Vector3::left, Vector3(-1.0f, 0.0f, 0.0f));
    ExpectNear(Vector3::down, Vector3(0.0f, -1.0f, 0.0f));
    ExpectNear(Vector3::one, Vector3(1.0f, 1.0f, 1.0f));
    ExpectNear(Vector2::up, Vector2(0.0f, 1.0f));
    EXPECT_EQ(Vector4::one.w, 1.0f);
    // 1 + 4 + 4 + 16 = 25, so the length is 5 only if w is counted.
    EXPECT_FLOAT_EQ(Vector4(1.0f, 2.0f, 2.0f, 4.0f).magnitude(), 5.0f);
}
