/*
 * Pins the scalar helpers at the inputs where plausible implementations differ: halves, negative
 * numbers, equal or reversed ends, and angles half a turn apart. Exact results use EXPECT_EQ, and
 * those that pick up rounding use a tolerance. Each test stands alone and shares no state with the
 * others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

using engine::Mathf;

// Halves go to the nearest even number, so 0.5 and 2.5 round down while 1.5 and 3.5 round up.
// Rounding halves away from zero would fail on 0.5 and 2.5.
TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        float in;
        float rounded;
    };
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f}, {3.5f, 4.0f}, {-0.5f, 0.0f},
                          {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::Round(c.in), c.rounded);
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded));
    }
}

TEST(Mathf, FloorAndCeilToInt) {
    // Floor goes towards minus infinity; a plain cast to int would cut -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
    // The ends may be reversed: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Negative input still lands inside the range: Repeat adds whole lengths, so -2.5 + 4 = 1.5.
    // PingPong has a period of twice the length; 3.5 is on the way back and gives 4 - 3.5 = 0.5.
    const Case cases[] = {
        {0.5f, 2.0f, 0.5f, 0.5f}, {2.5f, 2.0f, 0.5f, 1.5f},  {3.5f, 2.0f, 1.5f, 0.5f},
        {4.5f, 2.0f, 0.5f, 0.5f}, {-0.5f, 2.0f, 1.5f, 0.5f}, {-2.5f, 2.0f, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-6f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-6f);
    }
}

TEST(Mathf, AngleArithmeticTakesTheShortTurn) {
    struct Case {
        float a, b, delta;
    };
    // The difference lies above -180 and up to 180 inclusive, so exactly half a turn comes out
    // positive in either direction. Going from 0 to 181 is shorter backwards, hence -179.
    const Case cases[] = {{10.0f, 30.0f, 20.0f},   {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
                          {0.0f, 180.0f, 180.0f},  {180.0f, 0.0f, 180.0f}, {0.0f, 540.0f, 180.0f},
                          {-720.0f, 45.0f, 45.0f}, {0.0f, 181.0f, -179.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
    }
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    // The factor is clamped to 1, but the result is not wrapped: it is 350 + 20 = 370, not 10.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // When the step covers the remaining turn, the target is returned as it was passed in, 10 and
    // not 370, unlike LerpAngle.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f, 1e-4f);
}

// The step is a distance without sign, applied towards the target from either side. In the last
// check a step of 1.5 exceeds the gap of 1, so the result stops at 2.
TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5.0f, 1.0f, 1.5f), 3.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 1.5f), 2.0f);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero counts as positive as well, so the sign has to come from a comparison and not
    // from the sign bit.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

// The permitted gap grows with the values: 0.5 is accepted at a million, while 0.00001 is refused
// at 1. Near zero the allowance is so small that even 1e-30 differs from 0.
TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_EQ(Mathf::Epsilon, 1.17549435e-38f);
}

TEST(Mathf, SmoothStepEasesBetweenEnds) {
    // The eased factor is 3 * 0.0625 - 2 * 0.015625 = 0.15625, then scaled by 10. A factor beyond
    // 1 is clamped, as the next check shows.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 1.5f), 10.0f);
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // Zero needs its own check, because the usual bit test n & (n - 1) would accept it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    // A power of two is returned unchanged, not moved up to 128; 0 stays 0.
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
}

// The middle value is enough to tell the sRGB curve from a plain power of 2.2, which would give
// about 0.2176. Feeding the result back shows that the two functions undo each other.
TEST(Mathf, GammaCurvesRoundTrip) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404114f, 1e-6f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.21404114f), 0.5f, 1e-6f);
}
