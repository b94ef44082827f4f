/*
 * Checks engine::Quaternion through hand-worked rotations: its algebra, its conversions to and
 * from Euler angles, axis-angle and directions, and its interpolation. Most tests walk a table of
 * cases, and SCOPED_TRACE names the failing row. Results are compared either component by
 * component or with ExpectSameRotation, which accepts both signs of a quaternion. Angles are in
 * degrees, a positive pitch turns forward downwards, and products apply the right operand first.
 * The degenerate inputs matter as much as the ordinary ones, since callers get a defined result
 * for zero quaternions, zero axes and parallel directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "engine/math/Math.h"
#include "math/Expect.h"

using engine::Quaternion;
using engine::Vector3;
using mathtest::ExpectNear;

// Stops the build if a change, such as a user-written copy constructor or destructor, makes the
// type unfit for plain byte copies.
static_assert(std::is_trivially_copyable_v<Quaternion>);

namespace {
constexpr float kS45 = 0.70710678f;  // sin 45 = cos 45
constexpr float kS22 = 0.38268343f;  // sin 22.5
constexpr float kC22 = 0.92387953f;  // cos 22.5

// The same rotation, either sign.
void ExpectSameRotation(Quaternion a, Quaternion b, float tol = 1e-5f) {
    // q and -q turn vectors alike and their dot is -1, hence the absolute value. Both arguments
    // must have unit length. The check is looser than it looks: the dot is the cosine of half the
    // angle between them, so a tolerance of 1e-5 lets through about half a degree.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, tol) << a.x << " " << a.y << " " << a.z << " " << a.w;
}
}  // namespace

TEST(Quaternion, DefaultIsZeroAndDotIsPlain4D) {
    Quaternion q;
    // A tolerance of 0 asks for exact values here and in the zero cases below.
    ExpectNear(q, Quaternion(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(Quaternion::Dot(q, Quaternion::identity), 0.0f);
    EXPECT_FALSE(q == Quaternion::identity);
    // 5 + 12 + 21 + 32 = 70: no normalization takes place.
    EXPECT_EQ(Quaternion::Dot(Quaternion(1.0f, 2.0f, 3.0f, 4.0f), Quaternion(5.0f, 6.0f, 7.0f, 8.0f)), 70.0f);
    EXPECT_EQ(Quaternion::Dot(Quaternion::identity, Quaternion(0.0f, 0.0f, 0.0f, -1.0f)), -1.0f);
    // The inverse divides by the squared length, so zero needs its own path: it stays zero,
    // whereas Normalize turns it into the identity.
    ExpectNear(Quaternion::Inverse(q), Quaternion(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    ExpectNear(Quaternion::Normalize(q), Quaternion::identity, 0.0f);
    // A zero quaternion leaves vectors alone rather than collapsing them.
    ExpectNear(q * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Quaternion, EqualityIsDotAbove0999999) {
    // The dot is the cosine of half the angle, so the 0.999999 limit makes rotations up to about
    // 0.16 degrees apart equal. The two cases sit on either side of it.
    EXPECT_TRUE(Quaternion::identity == Quaternion::AngleAxis(0.1f, Vector3::up));   // dot 0.99999962
    EXPECT_FALSE(Quaternion::identity == Quaternion::AngleAxis(0.2f, Vector3::up));  // dot 0.99999848
    // The same rotation with the other sign is not "equal".
    EXPECT_TRUE(Quaternion::identity != Quaternion(0.0f, 0.0f, 0.0f, -1.0f));
}

TEST(Quaternion, HamiltonProductAppliesTheRightOperandFirst) {
    // For x: 4 * 5 + 1 * 8 + 2 * 7 - 3 * 6 = 24. For w: 4 * 8 - 5 - 12 - 21 = -6. Swapping the
    // operands would flip the cross product terms, so this also fixes the order.
    ExpectNear(Quaternion(1.0f, 2.0f, 3.0f, 4.0f) * Quaternion(5.0f, 6.0f, 7.0f, 8.0f),
               Quaternion(24.0f, 48.0f, 48.0f, -6.0f));
    Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Pitch first sends up to forward, then yaw sends forward to right.
    ExpectNear((yaw * pitch) * Vector3::up, Vector3::right);
    // In the other order yaw runs first and leaves up where it is, then pitch sends it to forward.
    ExpectNear((pitch * yaw) * Vector3::up, Vector3::forward);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, v, rotated;
    };
    // The single-axis rows fix the sense of each turn and the two-axis rows fix the order, since
    // each of those would land elsewhere with its two turns swapped.
    const Case cases[] = {
        {{90.0f, 0.0f, 0.0f}, Vector3::forward, {0.0f, -1.0f, 0.0f}},
        {{0.0f, 90.0f, 0.0f}, Vector3::forward, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 90.0f}, Vector3::right, {0.0f, 1.0f, 0.0f}},
        // x before y: up -> forward -> right (y before x would give forward).
        {{90.0f, 90.0f, 0.0f}, Vector3::up, {1.0f, 0.0f, 0.0f}},
        // z before y: right -> up, which y keeps (y before z would give back).
        {{0.0f, 90.0f, 90.0f}, Vector3::right, {0.0f, 1.0f, 0.0f}},
        // z before x: right -> up -> forward.
        {{90.0f, 0.0f, 90.0f}, Vector3::right, {0.0f, 0.0f, 1.0f}},
        // Worked with the matrices Ry(40) Rx(30) Rz(50).
        {{30.0f, 40.0f, 50.0f}, {1.0f, 2.0f, 3.0f}, {1.6481447f, 0.27675475f, 3.3476896f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.v, c.rotated);
    }
    // Rotated vectors can't tell q from -q, so the components are compared as well.
    ExpectNear(Quaternion::Euler(30.0f, 40.0f, 50.0f),
               Quaternion(0.36004217f, 0.19662823f, 0.30337177f, 0.86004217f));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 euler, readBack;
        float tol;
    };
    // Each row gives the input angles and the equivalent set expected back. A pitch of 200 lies
    // outside [-90, 90], so it becomes 180 - 200 = -20, read as 340, while yaw and roll each gain
    // 180.
    const Case cases[] = {
        {{30.0f, 40.0f, 50.0f}, {30.0f, 40.0f, 50.0f}, 1e-3f},
        {{-30.0f, -45.0f, -60.0f}, {330.0f, 315.0f, 300.0f}, 1e-3f},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}, 1e-3f},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f},
        {{0.0f, 0.0f, 180.0f}, {0.0f, 0.0f, 180.0f}, 1e-3f},
        // Pitch only comes back within [-90, 90]: the same rotation with yaw and roll turned over.
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}, 1e-3f},
        {{200.0f, 10.0f, 0.0f}, {340.0f, 190.0f, 180.0f}, 1e-3f},
        {{400.0f, 370.0f, -350.0f}, {40.0f, 10.0f, 10.0f}, 1e-3f},
        // Close to the poles, still decomposed.
        {{89.9f, 30.0f, 20.0f}, {89.9f, 30.0f, 20.0f}, 1e-2f},
        {{-89.9f, 30.0f, 20.0f}, {270.1f, 30.0f, 20.0f}, 1e-2f},
        // At the poles only y - z (looking down) or y + z (looking up) is defined: all of it in y.
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}, 1e-2f},
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}, 1e-2f},
        {{90.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, 1e-2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Vector3 e = Quaternion::Euler(c.euler).eulerAngles();
        ExpectNear(e, c.readBack, c.tol);
        // The upper bound is exclusive. It is easy to break in float: adding 360 to a tiny
        // negative angle such as -1e-6 rounds to exactly 360.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // The angles may differ from the input, as with 120 and (60, 180, 180), but they must
        // still build the same rotation.
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.euler));
    }
}

TEST(Quaternion, EulerAnglesAreContinuousInPitch) {
    // Steering code clamps and compares these values every frame; no jumps away from the poles.
    for (float pitch = -89.5f; pitch <= 89.5f; pitch += 0.5f) {
        // Yaw and roll are held fixed, so a switch to the turned-over solution anywhere in the
        // sweep would show up as a jump of 180 in both.
        Vector3 e = Quaternion::Euler(pitch, 123.0f, 7.0f).eulerAngles();
        // Undoes the 0 to 360 wrap so that it can be compared with the loop value: 359.5 becomes
        // -0.5.
        float signedPitch = e.x > 180.0f ? e.x - 360.0f : e.x;
        EXPECT_NEAR(signedPitch, pitch, 2e-3f);
        EXPECT_NEAR(e.y, 123.0f, 2e-3f);
        EXPECT_NEAR(e.z, 7.0f, 2e-3f);
    }
}

TEST(Quaternion, AngleAxisAndBack) {
    // The axis is normalized first, so its length of 5 has no effect. A zero axis has no direction
    // to normalize and gives the identity.
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3(0.0f, 5.0f, 0.0f)), Quaternion(0.0f, kS45, 0.0f, kS45));
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::zero), Quaternion::identity);
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::left) * Vector3::forward, Vector3::up);

    struct Case {
        Quaternion q;
        float angle;
        Vector3 axis;
    };
    // The angle is not folded to 180 or less: 270 about up has w = cos 135, which is negative, and
    // reads back as 270. A turn of -90 comes back as 90 about the opposite axis. The identity has
    // no axis of its own, so right stands in for it, and the last row shows that a quaternion of
    // length 2 is accepted.
    const Case cases[] = {
        {Quaternion::AngleAxis(270.0f, Vector3::up), 270.0f, Vector3::up},
        {Quaternion::AngleAxis(-90.0f, Vector3::up), 90.0f, Vector3::down},
        {Quaternion::AngleAxis(30.0f, Vector3(1.0f, 1.0f, 0.0f)), 30.0f, Vector3(kS45, kS45, 0.0f)},
        {Quaternion::identity, 0.0f, Vector3::right},
        {Quaternion(0.0f, 0.0f, 2.0f, 0.0f), 180.0f, Vector3::forward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Starts at a value outside the expected results, so a call that leaves the angle
        // unwritten fails even in the identity row.
        float angle = -1.0f;
        Vector3 axis;
        c.q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        ExpectNear(axis, c.axis);
    }
}

TEST(Quaternion, LookRotationAndItsFallBacks) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        Quaternion expected;
    };
    // When forward and up are parallel, or up is zero, their cross product vanishes and gives no
    // right axis. Those rows expect the shortest turn from +z to forward, and a zero forward gives
    // the identity.
    const Case cases[] = {
        {"yaw 45", {1.0f, 0.0f, 1.0f}, Vector3::up, {0.0f, kS22, 0.0f, kC22}},
        {"straight ahead", {0.0f, 0.0f, 3.0f}, Vector3::up, Quaternion::identity},
        {"rolled by a custom up", Vector3::forward, Vector3::right, {0.0f, 0.0f, -kS45, kS45}},
        {"zero forward", Vector3::zero, Vector3::up, Quaternion::identity},
        {"forward along up: from-to from +z", {0.0f, 5.0f, 0.0f}, Vector3::up, {-kS45, 0.0f, 0.0f, kS45}},
        {"forward against up: from-to from +z", Vector3::down, Vector3::up, {kS45, 0.0f, 0.0f, kS45}},
        {"zero up: from-to from +z", Vector3::right, Vector3::zero, {0.0f, kS45, 0.0f, kS45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected);
    }

    // A general direction: z = forward, x = normalize(up x z), y = z x x.
    Quaternion q = Quaternion::LookRotation(Vector3(1.0f, 1.0f, 1.0f));
    // With up = (0, 1, 0), up x z points along (1, 0, -1), and z x x along (-1, 2, -1); dividing
    // by the square roots of 2 and 6 gives the numbers below.
    ExpectNear(q * Vector3::forward, Vector3(0.57735027f, 0.57735027f, 0.57735027f));
    ExpectNear(q * Vector3::right, Vector3(kS45, 0.0f, -kS45));
    ExpectNear(q * Vector3::up, Vector3(-0.40824829f, 0.81649658f, -0.40824829f));

    // A half turn has w = 0, so a conversion from axes to quaternion that always divides by w
    // would break here.
    Quaternion behind = Quaternion::LookRotation(Vector3::back);
    ExpectNear(behind * Vector3::forward, Vector3::back);
    ExpectNear(behind * Vector3::up, Vector3::up);
}

TEST(Quaternion, FromToRotationTakesTheShortestArc) {
    struct Case {
        const char* name;
        Vector3 from, to;
        Quaternion expected;
    };
    // The cross product of opposite vectors is zero and names no axis, so the last rows fix which
    // perpendicular axis is chosen. For forward to back, Cross(forward, right) is up, hence (0, 1,
    // 0, 0).
    const Case cases[] = {
        {"right to up", Vector3::right, Vector3::up, {0.0f, 0.0f, kS45, kS45}},
        {"lengths ignored", {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, {0.0f, -kS45, 0.0f, kS45}},
        {"same direction", {1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}, Quaternion::identity},
        {"zero from", Vector3::zero, Vector3::up, Quaternion::identity},
        // Opposite: 180 degrees about Cross(from, right), or Cross(from, up) when from is along right.
        {"forward to back", Vector3::forward, Vector3::back, {0.0f, 1.0f, 0.0f, 0.0f}},
        {"up to down", Vector3::up, Vector3::down, {0.0f, 0.0f, -1.0f, 0.0f}},
        {"right to left", Vector3::right, Vector3::left, {0.0f, 0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q, c.expected);
        // A zero vector stays zero under every rotation and can't reach the target, so that row
        // checks only the quaternion.
        if (c.from != Vector3::zero) ExpectNear(q * c.from.normalized(), c.to.normalized());
    }
}

TEST(Quaternion, InverseIsConjugateOverSquaredNorm) {
    // The squared length is 1 + 4 + 9 + 16 = 30, so the conjugate is divided by 30. Negating x, y
    // and z alone would be right only for unit quaternions.
    ExpectNear(Quaternion::Inverse(Quaternion(1.0f, 2.0f, 3.0f, 4.0f)),
               Quaternion(-1.0f / 30.0f, -2.0f / 30.0f, -0.1f, 4.0f / 30.0f));
    ExpectNear(Quaternion::Inverse(Quaternion(0.0f, 0.0f, 0.0f, 2.0f)), Quaternion(0.0f, 0.0f, 0.0f, 0.5f));
    Quaternion q = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    ExpectNear(Quaternion::Inverse(q) * q, Quaternion::identity);
    // Takes the worked row of the Euler table backwards, from the rotated vector to (1, 2, 3).
    ExpectNear(Quaternion::Inverse(q) * Vector3(1.6481447f, 0.27675475f, 3.3476896f),
               Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(90.0f, Vector3::up)), 90.0f,
                1e-3f);
    // 270 one way is 90 the other.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::up)), 90.0f,
                1e-3f);
    // Compared exactly: a difference this small has to come out as 0, not as a small noisy angle.
    EXPECT_EQ(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.05f, Vector3::up)), 0.0f);
    // The negated identity is the same rotation, so the sign of the dot must not matter; otherwise
    // this would read 360.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion(0.0f, 0.0f, 0.0f, -1.0f)), 0.0f, 1e-3f);
}

TEST(Quaternion, InterpolationTable) {
    const Quaternion q90 = Quaternion::AngleAxis(90.0f, Vector3::up);
    // The same rotation as q90 with a negative dot against the identity. Blending towards it
    // without flipping a sign would take the long way round.
    const Quaternion q90Negated(-q90.x, -q90.y, -q90.z, -q90.w);
    const Quaternion q120 = Quaternion::AngleAxis(120.0f, Vector3::up);
    enum Kind { Slerp, SlerpUnclamped, Lerp, LerpUnclamped };
    struct Case {
        const char* name;
        Kind kind;
        Quaternion a, b;
        float t;
        Quaternion expected;
    };
    // Slerp at 0.25 of 120 degrees is a 30 degree turn, so y = sin 15 = 0.2588. Lerp blends the
    // components to (0, 0.2165, 0, 0.875) and divides by the length 0.9014, giving y = 0.2402.
    // Unclamped at t = 2 it is 2 * b - a = (0, 1.4142, 0, 0.4142) before normalizing.
    const Case cases[] = {
        {"slerp keeps angular speed",
         Slerp,
         Quaternion::identity,
         q120,
         0.25f,
         {0.0f, 0.25881905f, 0.0f, 0.96592583f}},
        {"slerp clamps t", Slerp, Quaternion::identity, q90, 1.5f, {0.0f, kS45, 0.0f, kS45}},
        {"slerp short arc", Slerp, Quaternion::identity, q90Negated, 0.5f, {0.0f, kS22, 0.0f, kC22}},
        {"slerp overshoots past b",
         SlerpUnclamped,
         Quaternion::identity,
         q90,
         1.5f,
         {0.0f, kC22, 0.0f, kS22}},
        {"slerp overshoots before a",
         SlerpUnclamped,
         Quaternion::identity,
         q90,
         -0.5f,
         {0.0f, -kS22, 0.0f, kC22}},
        {"nlerp is not slerp",
         Lerp,
         Quaternion::identity,
         q120,
         0.25f,
         {0.0f, 0.24019223f, 0.0f, 0.97072534f}},
        {"nlerp short arc", Lerp, Quaternion::identity, q90Negated, 0.5f, {0.0f, kS22, 0.0f, kC22}},
        {"nlerp clamps t", Lerp, Quaternion::identity, q90Negated, 2.0f, {0.0f, kS45, 0.0f, kS45}},
        {"nlerp unclamped",
         LerpUnclamped,
         Quaternion::identity,
         q90,
         2.0f,
         {0.0f, 0.95968298f, 0.0f, 0.28108464f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the zero quaternion, so a kind without a branch in the switch would fail the
        // comparison.
        Quaternion r;
        switch (c.kind) {
            case Slerp:
                r = Quaternion::Slerp(c.a, c.b, c.t);
                break;
            case SlerpUnclamped:
                r = Quaternion::SlerpUnclamped(c.a, c.b, c.t);
                break;
            case Lerp:
                r = Quaternion::Lerp(c.a, c.b, c.t);
                break;
            case LerpUnclamped:
                r = Quaternion::LerpUnclamped(c.a, c.b, c.t);
                break;
        }
        ExpectNear(r, c.expected);
    }
}

TEST(Quaternion, RotateTowardsStepsByDegrees) {
    const Quaternion q90 = Quaternion::AngleAxis(90.0f, Vector3::up);
    // The step is an angle, not a fraction: 30 of the 90 degrees, so y = sin 15. A step of 120
    // exceeds what is left and stops at the target.
    ExpectNear(Quaternion::RotateTowards(Quaternion::identity, q90, 30.0f),
               Quaternion(0.0f, 0.25881905f, 0.0f, 0.96592583f));
    ExpectNear(Quaternion::RotateTowards(Quaternion::identity, q90, 120.0f), q90);
}
