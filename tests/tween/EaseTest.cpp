// Easing curves against values worked out from Penner's formulas, their parameters, the flash
// curves and the integer numbering that authored content relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    double expected;
};

// Both halves of every in-out curve are covered (0.25 and 0.75).
const EaseCase kCurves[] = {
    {Ease::Linear, 0.25f, 0.25},
    {Ease::InSine, 0.25f, 0.0761204675},
    {Ease::OutSine, 0.25f, 0.3826834324},
    {Ease::InOutSine, 0.25f, 0.1464466094},
    {Ease::InOutSine, 0.75f, 0.8535533906},
    {Ease::InQuad, 0.25f, 0.0625},
    {Ease::OutQuad, 0.25f, 0.4375},
    {Ease::InOutQuad, 0.25f, 0.125},
    {Ease::InOutQuad, 0.75f, 0.875},
    {Ease::InCubic, 0.75f, 0.421875},
    {Ease::OutCubic, 0.25f, 0.578125},
    {Ease::InOutCubic, 0.25f, 0.0625},
    {Ease::InOutCubic, 0.75f, 0.9375},
    {Ease::InQuart, 0.75f, 0.31640625},
    {Ease::OutQuart, 0.25f, 0.68359375},
    {Ease::InOutQuart, 0.25f, 0.03125},
    {Ease::InOutQuart, 0.75f, 0.96875},
    {Ease::InQuint, 0.75f, 0.2373046875},
    {Ease::OutQuint, 0.25f, 0.7626953125},
    {Ease::InOutQuint, 0.25f, 0.015625},
    {Ease::InOutQuint, 0.75f, 0.984375},
    {Ease::InExpo, 0.75f, 0.1767766953},
    {Ease::OutExpo, 0.25f, 0.8232233047},
    {Ease::InOutExpo, 0.25f, 0.015625},
    {Ease::InOutExpo, 0.75f, 0.984375},
    {Ease::InCirc, 0.75f, 0.3385621722},
    {Ease::OutCirc, 0.25f, 0.6614378278},
    {Ease::InOutCirc, 0.25f, 0.0669872981},
    {Ease::InOutCirc, 0.75f, 0.9330127019},
    {Ease::InElastic, 0.25f, -0.0055242717},
    {Ease::InElastic, 0.75f, 0.0883883476},
    {Ease::OutElastic, 0.25f, 0.9116116524},
    {Ease::OutElastic, 0.75f, 1.0055242717},
    {Ease::InOutElastic, 0.25f, 0.0119694444},
    {Ease::InOutElastic, 0.75f, 0.9880305556},
    {Ease::InBack, 0.25f, -0.0641365625},
    {Ease::OutBack, 0.75f, 1.0641365625},
    {Ease::InOutBack, 0.25f, -0.0996818438},
    {Ease::InOutBack, 0.75f, 1.0996818438},
    {Ease::InBounce, 0.25f, 0.02734375},
    {Ease::OutBounce, 0.25f, 0.47265625},
    {Ease::OutBounce, 0.75f, 0.97265625},
    {Ease::InOutBounce, 0.25f, 0.1171875},
    {Ease::InOutBounce, 0.75f, 0.8828125},
};

}  // namespace

TEST(EaseTest, PennerCurvesAtChosenTimes) {
    for (const auto& c : kCurves)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6) << Easing::Name(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
    for (int i = 1; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << Easing::Name(e);
        // A zero duration is already finished.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f, 0.0f, 1.70158f, 0.0f), 1.0f) << Easing::Name(e);
    }
}

TEST(EaseTest, NumberingOfAuthoredValues) {
    EXPECT_EQ(static_cast<int>(Ease::Unset), 0);
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::InSine), 2);
    EXPECT_EQ(static_cast<int>(Ease::InQuad), 5);
    EXPECT_EQ(static_cast<int>(Ease::InOutCubic), 10);
    EXPECT_EQ(static_cast<int>(Ease::InQuart), 11);
    EXPECT_EQ(static_cast<int>(Ease::OutQuint), 15);
    EXPECT_EQ(static_cast<int>(Ease::OutExpo), 18);
    EXPECT_EQ(static_cast<int>(Ease::InCirc), 20);
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
    EXPECT_EQ(static_cast<int>(Ease::InBack), 26);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
    EXPECT_EQ(static_cast<int>(Ease::Flash), 32);
    EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);
    EXPECT_STREQ(Easing::Name(static_cast<Ease>(18)), "OutExpo");
}

TEST(EaseTest, UnsetAndUnknownValuesUseTheDefault) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, 0.25f), 0.4375f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(99), 0.25f), 0.4375f);
    EXPECT_FALSE(Easing::IsValid(36));
    EXPECT_FALSE(Easing::IsValid(-1));
}

TEST(EaseTest, BackAndElasticParameters) {
    // Overshoot 2, as the shield's pop uses.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.25f, 1.0f, 2.0f, 0.0f), 0.859375, 1e-6);
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.25f, 1.0f, 2.0f, 0.0f), -0.078125, 1e-6);
    // Amplitude 2 and period 0.5 (the phase shift comes from asin(1 / a)).
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.25f, 1.0f, 2.0f, 0.5f), 1.1767766953, 2e-6);
    // An amplitude below 1 behaves as 1.
    const float asOne = Easing::Evaluate(Ease::OutElastic, 0.25f, 1.0f, 1.0f, 0.6f);
    EXPECT_NEAR(asOne, 1.1530931089, 2e-6);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, 0.25f, 1.0f, 0.0f, 0.6f), asOne);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, 0.25f, 1.0f, 0.5f, 0.6f), asOne);
    // The period is in seconds: 0.6 s on a 2 s tween is the default shape (0.3 of the duration).
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 2.0f, 0.0f, 0.6f), 0.9116116524, 2e-6);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 2.0f, 0.0f, 0.0f), 0.9116116524, 2e-6);
}

TEST(EaseTest, FlashCountsAndWhereTheyEnd) {
    struct FlashCase {
        Ease ease;
        float count;
        float t;
        float expected;
    };
    const FlashCase cases[] = {
        {Ease::Flash, 4.0f, 0.125f, 0.5f},  // first leg, half way to the end value
        {Ease::Flash, 4.0f, 0.25f, 1.0f},   // at the end value
        {Ease::Flash, 4.0f, 0.3f, 0.8f},    // second leg, on its way back
        {Ease::Flash, 4.0f, 1.0f, 0.0f},    // even: back at the start
        {Ease::Flash, 3.0f, 1.0f, 1.0f},    // odd: on the end value
        {Ease::Flash, 3.4f, 1.0f, 1.0f},    // the count is rounded
        {Ease::Flash, 0.0f, 0.5f, 0.5f},    // at least one flash
        {Ease::InFlash, 2.0f, 0.25f, 0.125f},   {Ease::OutFlash, 2.0f, 0.25f, 0.875f},
        {Ease::InOutFlash, 2.0f, 0.25f, 0.25f}, {Ease::InOutFlash, 2.0f, 1.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t, 1.0f, c.count, 0.0f), c.expected, 1e-5)
            << Easing::Name(c.ease) << " x" << c.count << " at " << c.t;
    // Without a count a flash goes out and comes back once.
    EXPECT_EQ(Easing::Evaluate(Ease::Flash, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.5f), 1.0f);
}
