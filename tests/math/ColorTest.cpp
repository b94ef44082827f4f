/*
 * Covers conversion between RGB, HSV and 8-bit colours, along with the constants and arithmetic of
 * Color. Conversions into HSV are checked in both directions from the same table, so each row pins
 * RGBToHSV and HSVToRGB together. Arithmetic may leave the range 0 to 1, whereas Color32 and the
 * non-HDR path of HSVToRGB clamp to it.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "math/Expect.h"

using engine::Color;
using engine::Color32;
using mathtest::ExpectNear;

TEST(Color, HSVRoundTrips) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (0.2, 0.4, 0.8) blue is largest, so the hue is (4 +
    // (0.2 - 0.4) / 0.6) / 6 = 0.6111 and the saturation is 0.6 / 0.8 = 0.75. Grey and black have
    // no hue or saturation and must give 0 for both, without dividing by zero.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f}, 1.0f / 12.0f, 1.0f, 1.0f}, {{0.2f, 0.4f, 0.8f}, 0.61111111f, 0.75f, 0.8f},
        {{1.0f, 0.0f, 0.5f}, 0.91666667f, 1.0f, 1.0f},  {{0.0f, 1.0f, 0.0f}, 1.0f / 3.0f, 1.0f, 1.0f},
        {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},         {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f},
        {{0.3f, 0.1f, 0.1f}, 0.0f, 0.66666667f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        // Starting at -1, outside the expected values, exposes an output that is never written.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        ExpectNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    }
}

TEST(Color, HSVToRGBWrapsHueAndHonoursHdr) {
    ExpectNear(Color::HSVToRGB(1.25f, 1.0f, 1.0f), Color(0.5f, 1.0f, 0.0f));
    ExpectNear(Color::HSVToRGB(-0.25f, 1.0f, 1.0f), Color(0.5f, 0.0f, 1.0f));
    // A hue just below 0 wraps to a hair below 1: still red, not magenta.
    ExpectNear(Color::HSVToRGB(-1e-9f, 1.0f, 1.0f), Color::red);
    // With the HDR flag a value of 2 is kept; without it the result is clamped to white.
    ExpectNear(Color::HSVToRGB(0.0f, 0.0f, 2.0f, true), Color(2.0f, 2.0f, 2.0f));
    ExpectNear(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::white);
    // The "off" look of a switched-off light: value scaled down, alpha 1.
    float h, s, v;
    // HSV carries no alpha, so the 0.3 is lost here and the colour comes back with alpha 1.
    Color::RGBToHSV(Color(0.2f, 0.4f, 0.8f, 0.3f), h, s, v);
    ExpectNear(Color::HSVToRGB(h, s, v * 0.5f), Color(0.1f, 0.2f, 0.4f, 1.0f));
}

TEST(Color, ConstantsAndArithmetic) {
    ExpectNear(Color::yellow, Color(1.0f, 0.92156863f, 0.015686275f, 1.0f), 0.0f);
    ExpectNear(Color::clear, Color(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    ExpectNear(Color::grey, Color(0.5f, 0.5f, 0.5f, 1.0f), 0.0f);
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);

    Color c(0.2f, 0.4f, 0.6f, 1.0f);
    ExpectNear(c * Color(0.5f, 0.5f, 2.0f, 0.5f), Color(0.1f, 0.2f, 1.2f, 0.5f));
    // Scaling by a number includes alpha, which is why it becomes 2 here.
    ExpectNear(c * 2.0f, Color(0.4f, 0.8f, 1.2f, 2.0f));
    ExpectNear(c + Color::clear, c);
    ExpectNear(c / 2.0f, Color(0.1f, 0.2f, 0.3f, 0.5f));
    ExpectNear(Color::Lerp(Color::black, Color::white, 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    ExpectNear(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    ExpectNear(Color::LerpUnclamped(Color::clear, Color::white, 2.0f), Color(2.0f, 2.0f, 2.0f, 2.0f));
    // Grey is a weighted sum and not a mean: 0.299 * 1 + 0.587 * 0.5 = 0.5925.
    EXPECT_NEAR(Color(1.0f, 0.5f, 0.0f).grayscale(), 0.5925f, 1e-6f);
    EXPECT_EQ(Color(0.1f, 0.7f, 0.3f).maxColorComponent(), 0.7f);
    ExpectNear(c.WithAlpha(0.25f), Color(0.2f, 0.4f, 0.6f, 0.25f));
    ExpectNear(Color(0, 0, 0, 0.5f).WithRGB(Color::red), Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(c[2], 0.6f);
    // Equality allows a tiny difference per colour, so 5e-6 passes and 0.01 in alpha does not.
    EXPECT_TRUE(c == Color(0.2f, 0.4f, 0.6f + 5e-6f, 1.0f));
    EXPECT_FALSE(c == Color(0.2f, 0.4f, 0.6f, 0.99f));
}

TEST(Color, Color32ConversionsClampAndRound) {
    Color32 c(Color(1.0f, 0.5f, 0.0f, 0.25f));
    EXPECT_EQ(c, Color32(255, 128, 0, 64));  // 127.5 goes to the even 128; 63.75 to 64
    // Components are clamped before scaling, so 2 becomes 255 and -1 becomes 0 instead of wrapping
    // around in a byte.
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.2f, 1.0f)), Color32(255, 0, 51, 255));
    ExpectNear(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
}
