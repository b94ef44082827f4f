// Expected Hermite values were worked in the equivalent Bezier form: control points v0,
// v0 + m0 * dt / 3, v1 - m1 * dt / 3, v1.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Mathf;
using engine::WrapMode;

// Tangents are slopes per unit of time, so they must be scaled by the key interval. For the first
// case dt is 2 and t = 0.5 is a quarter of the way: the control points are 0, 1.3333, 1.6667 and
// 1, and the result is 0.5625 + 0.2344 + 0.0156 = 0.8125.
TEST(AnimationCurve, HermiteBetweenKeys) {
    AnimationCurve tangents({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f, -1.0f, 0.0f)});
    // The second segment is 1.5 long, so t = 2 lies two thirds along it. Its control points 1,
    // 0.5, 1 and 3 give 40 / 27 = 1.4814815.
    AnimationCurve threeKeys(
        {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f, -1.0f, -1.0f), Keyframe(2.5f, 3.0f, 4.0f, 0.0f)});
    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    struct Case {
        const char* name;
        // Held by reference, so the curves have to be declared before the table and outlive it.
        const AnimationCurve& curve;
        float t, value;
    };
    const Case cases[] = {
        {"tangents scaled by the interval", tangents, 0.5f, 0.8125f},
        {"left key", tangents, 0.0f, 0.0f},
        {"right key", tangents, 2.0f, 1.0f},
        {"second segment", threeKeys, 2.0f, 1.4814815f},
        {"on a middle key", threeKeys, 1.0f, 1.0f},
        {"ease in", ease, 0.25f, 0.15625f},
        {"ease middle", ease, 0.5f, 0.5f},
        {"linear", line, 0.5f, 1.0f},
        {"linear", line, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.t);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5f);
    }
}

// An infinite tangent on either side of a segment, the left key's out or the right key's in, turns
// that segment into a step. The left value holds right up to the next key, where the new value
// takes over at once.
TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    AnimationCurve out({Keyframe(0.0f, 5.0f, 0.0f, Mathf::Infinity), Keyframe(1.0f, 9.0f)});
    AnimationCurve in(
        {Keyframe(0.0f, 5.0f), Keyframe(1.0f, 9.0f, Mathf::Infinity, 0.0f), Keyframe(2.0f, 0.0f)});
    EXPECT_EQ(out.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(out.Evaluate(0.999f), 5.0f);
    EXPECT_EQ(out.Evaluate(1.0f), 9.0f);
    EXPECT_EQ(in.Evaluate(0.5f), 5.0f);
    // The step does not spread to the next segment: with flat tangents at both ends it eases from
    // 9 to 0 and is at 4.5 halfway.
    EXPECT_NEAR(in.Evaluate(1.5f), 4.5f, 1e-5f);
}

// Loop restarts the range and PingPong runs back through it. For t = -0.5 on a range of length 2,
// Loop reads the curve at 1.5 and gives 3, while PingPong reads it at 0.5 and gives 1. The case at
// t = 1 shows that the mode has no effect inside the keys.
TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    struct Case {
        float t;
        float clamp, loop, pingPong;
    };
    // The line from (0, 0) to (2, 4).
    const Case cases[] = {
        {-1.0f, 0.0f, 2.0f, 2.0f}, {-0.5f, 0.0f, 3.0f, 1.0f}, {2.5f, 4.0f, 1.0f, 3.0f},
        {3.5f, 4.0f, 3.0f, 1.0f},  {5.0f, 4.0f, 2.0f, 2.0f},  {1.0f, 2.0f, 2.0f, 2.0f},
    };
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        curve.preWrapMode = curve.postWrapMode = WrapMode::Clamp;
        EXPECT_NEAR(curve.Evaluate(c.t), c.clamp, 1e-5f);
        curve.preWrapMode = curve.postWrapMode = WrapMode::Loop;
        EXPECT_NEAR(curve.Evaluate(c.t), c.loop, 1e-5f);
        curve.preWrapMode = curve.postWrapMode = WrapMode::PingPong;
        EXPECT_NEAR(curve.Evaluate(c.t), c.pingPong, 1e-5f);
    }

    // Each end has its own mode, and the range need not start at 0.
    AnimationCurve offset = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 4.0f);
    // Only the end mode is changed, so t = 0 still clamps to the first value. At the other end,
    // 3.5 is 0.5 past the last key and wraps to 1.5, where the line has the value 1.
    offset.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(offset.Evaluate(0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(offset.Evaluate(3.5f), 1.0f, 1e-5f);
}

// A curve without keys evaluates to 0. A single key gives its own value at any of the times tried,
// ignoring its tangents and the Loop mode, since there is no range to repeat.
TEST(AnimationCurve, DegenerateKeyCounts) {
    AnimationCurve none;
    EXPECT_EQ(none.Evaluate(0.3f), 0.0f);
    AnimationCurve one({Keyframe(1.0f, 7.0f, 3.0f, 3.0f)});
    one.preWrapMode = WrapMode::Loop;
    EXPECT_EQ(one.Evaluate(-5.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(1.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(9.0f), 7.0f);
    AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    EXPECT_EQ(constant.length(), 2);
    EXPECT_EQ(constant.Evaluate(0.4f), 3.0f);
    EXPECT_EQ(constant.Evaluate(-2.0f), 3.0f);
}

// AddKey and MoveKey return the index where the key ends up, or -1 when they refuse. An index held
// from before an edit may point to another key afterwards, as the second AddKey shows by pushing
// the first key from 0 to 1.
TEST(AnimationCurve, KeyEditsKeepTheKeysSorted) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2.0f, 1.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 5.0f), 1);
    EXPECT_EQ(c.AddKey(1.0f, 7.0f), -1);  // a key already sits at t = 1
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys[1].value, 5.0f);
    // A key added by time and value alone is flat; its tangent is not taken from the neighbours.
    EXPECT_EQ(c.keys[1].inTangent, 0.0f);

    // Moving the key from t = 0 to 3 carries it past the keys at 1 and 2, so its index changes
    // from 0 to 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3.0f, 2.0f)), 2);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys[0].time, 1.0f);
    EXPECT_EQ(c.keys[2].time, 3.0f);
    // A move onto an occupied time or from an index out of range is refused and leaves the keys as
    // they were.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.0f, 0.0f)), -1);
    EXPECT_EQ(c.MoveKey(7, Keyframe(9.0f, 0.0f)), -1);
    EXPECT_EQ(c.keys[0].time, 1.0f);

    // Removing an index that does not exist does nothing.
    c.RemoveKey(5);
    EXPECT_EQ(c.length(), 3);
    c.RemoveKey(0);
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys[0].time, 2.0f);

    // SetKeys sorts its input and keeps the first of two keys with the same time, so the value at
    // t = 5 is 1 and not 3.
    c.SetKeys({Keyframe(5.0f, 1.0f), Keyframe(1.0f, 2.0f), Keyframe(5.0f, 3.0f)});
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys[0].time, 1.0f);
    EXPECT_EQ(c.keys[1].value, 1.0f);
}

// The weight slides the tangent from the incoming slope at -1 to the outgoing slope at 1, with the
// plain average at 0: (1 + 0.5) / 2 = 0.75. An end key has a single neighbour and takes that
// slope. The result goes to both tangents of the key.
TEST(AnimationCurve, SmoothTangentsBlendNeighbourSlopes) {
    // Slopes: 1 into the middle key, 0.5 out of it.
    struct Case {
        int index;
        float weight, tangent;
    };
    const Case cases[] = {
        {1, 0.0f, 0.75f}, {1, -1.0f, 1.0f}, {1, 1.0f, 0.5f}, {0, 0.0f, 1.0f}, {2, 0.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.weight);
        // SmoothTangents edits the curve in place, so each case needs a new one.
        AnimationCurve curve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(3.0f, 2.0f)});
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_FLOAT_EQ(curve.keys[c.index].inTangent, c.tangent);
        EXPECT_FLOAT_EQ(curve.keys[c.index].outTangent, c.tangent);
    }
}
