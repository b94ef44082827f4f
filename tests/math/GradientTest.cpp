/*
 * Exercises Gradient by itself and then the MinMax types that choose between constants, gradients
 * and curves. Colour keys and alpha keys form two separate tracks that are looked up at the same t
 * and joined in the result. MinMax values take two inputs, a time that moves along a ramp and a
 * random draw that blends between two alternatives. Which of the two matters depends on the mode.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "math/Expect.h"

using engine::AnimationCurve;
using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;
using engine::MinMaxCurve;
using engine::MinMaxGradient;
using mathtest::ExpectNear;

namespace {
// Colour and alpha change together here, so at t = 0.25 the result is a quarter blue with alpha
// 0.75.
Gradient RedToBlueFading() {
    Gradient g;
    g.SetKeys({{Color::red, 0.0f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    return g;
}
}  // namespace

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g;
    // The colour keys are given out of order on purpose: they must be sorted for 0.4 to fall
    // midway between green at 0.2 and white at 0.6. Before the first key and after the last, the
    // nearest key's value holds.
    g.SetKeys({{Color::white, 0.6f}, {Color::green, 0.2f}}, {{0.5f, 0.5f}});
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {0.0f, {0.0f, 1.0f, 0.0f, 0.5f}}, {0.1f, {0.0f, 1.0f, 0.0f, 0.5f}}, {0.4f, {0.5f, 1.0f, 0.5f, 0.5f}},
        {0.6f, {1.0f, 1.0f, 1.0f, 0.5f}}, {0.9f, {1.0f, 1.0f, 1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(g.Evaluate(c.t), c.expected);
    }
    ExpectNear(RedToBlueFading().Evaluate(0.25f), Color(0.75f, 0.0f, 0.25f, 0.75f));
}

// Nothing is blended in this mode. At 0.6 the green key is hit exactly and still counts, while
// alpha has already passed its key at 0.5 and takes 0.2 from the one at 1. Past the last key, that
// key holds.
TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterT) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    g.SetKeys({{Color::red, 0.3f}, {Color::green, 0.6f}, {Color::blue, 1.0f}}, {{1.0f, 0.5f}, {0.2f, 1.0f}});
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {0.2f, {1.0f, 0.0f, 0.0f, 1.0f}}, {0.3f, {1.0f, 0.0f, 0.0f, 1.0f}}, {0.31f, {0.0f, 1.0f, 0.0f, 1.0f}},
        {0.6f, {0.0f, 1.0f, 0.0f, 0.2f}}, {0.7f, {0.0f, 0.0f, 1.0f, 0.2f}}, {1.5f, {0.0f, 0.0f, 1.0f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(g.Evaluate(c.t), c.expected);
    }
}

TEST(Gradient, EmptyIsOpaqueWhiteAndKeysAreCapped) {
    Gradient empty;
    ExpectNear(empty.Evaluate(0.5f), Color::white);

    std::vector<GradientColorKey> many;
    // Ten keys go in from the latest to the earliest. Keeping times 0 to 0.7 shows that sorting
    // comes before the cut to eight; cutting first would keep 0.2 to 0.9.
    for (int i = 9; i >= 0; --i)
        many.push_back({Color(i / 10.0f, 0.0f, 0.0f), i / 10.0f});
    Gradient g;
    g.SetKeys(many, {});
    ASSERT_EQ(g.colorKeys.size(), 8u);
    EXPECT_FLOAT_EQ(g.colorKeys.front().time, 0.0f);
    EXPECT_FLOAT_EQ(g.colorKeys.back().time, 0.7f);
    // Without alpha keys the gradient is opaque.
    EXPECT_EQ(g.Evaluate(0.1f).a, 1.0f);
}

TEST(MinMax, GradientModes) {
    struct Case {
        const char* name;
        MinMaxGradient value;
        float time01, random01;
        Color expected;
    };
    // Each row passes a time and a draw that differ, so using the wrong one shows. In the last row
    // red at time 0 is mixed half and half with the white of an empty gradient, giving (1, 0.5,
    // 0.5).
    const Case cases[] = {
        {"colour", Color::cyan, 0.7f, 0.3f, Color::cyan},
        {"gradient follows time", RedToBlueFading(), 0.25f, 0.9f, {0.75f, 0.0f, 0.25f, 0.75f}},
        {"two colours follow the draw",
         MinMaxGradient(Color::black, Color::white),
         0.9f,
         0.5f,
         {0.5f, 0.5f, 0.5f, 1.0f}},
        {"two gradients",
         MinMaxGradient(RedToBlueFading(), Gradient()),
         0.0f,
         0.5f,
         {1.0f, 0.5f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.value.Evaluate(c.time01, c.random01), c.expected);
    }

    // Random colour from the gradient: the draw picks the point on the ramp, time is ignored.
    MinMaxGradient random = RedToBlueFading();
    // The mode is set by hand because a value built from one gradient follows time by default.
    random.mode = MinMaxGradient::Mode::RandomColor;
    ExpectNear(random.Evaluate(0.9f, 0.25f), Color(0.75f, 0.0f, 0.25f, 0.75f));
    ExpectNear(random.Evaluate(0.1f, 1.0f), Color(0.0f, 0.0f, 1.0f, 0.0f));
}

TEST(MinMax, CurveModes) {
    struct Case {
        const char* name;
        MinMaxCurve value;
        float time01, random01, expected;
    };
    // For two constants the draw blends between them: 2 + 0.25 * 4 = 3. For two curves, both are
    // read at the time first: 1 and 3 at 0.5, blended to 2 by the draw and then multiplied by 2 to
    // give 4.
    const Case cases[] = {
        {"plain number", 3.0f, 0.5f, 0.9f, 3.0f},
        {"two constants", MinMaxCurve(2.0f, 6.0f), 0.5f, 0.25f, 3.0f},
        {"curve times multiplier", MinMaxCurve(2.0f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)), 0.25f,
         0.9f, 0.5f},
        {"two curves",
         MinMaxCurve(2.0f, AnimationCurve::Constant(0.0f, 1.0f, 1.0f),
                     AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 5.0f)),
         0.5f, 0.5f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.value.Evaluate(c.time01, c.random01), c.expected, 1e-5f);
    }
}
