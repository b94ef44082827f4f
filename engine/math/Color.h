#pragma once
// RGBA colour with float channels, nominally 0..1 (HDR values above 1 are allowed and kept).
// Values are in gamma (sRGB) space unless a name says linear. Color32 is the 8-bit form used for
// vertex colours and textures.
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // 0 r, 1 g, 2 b, 3 a; an index out of range reads a.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // Luma with the Rec. 601 weights.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    Color linear() const;
    Color gamma() const;
    // This colour with another alpha; this alpha with another colour's RGB.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color WithRGB(Color rgb) const { return {rgb.r, rgb.g, rgb.b, a}; }

    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue in [0, 1) (0 red, 1/3 green, 2/3 blue), saturation and value in [0, 1] for colours in
    // 0..1. Grey has hue 0 and saturation 0; black has value 0. Alpha is ignored.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Inverse of RGBToHSV with alpha 1. Hue wraps (1.25 is 0.25). With hdr false the channels are
    // clamped to 0..1, otherwise a value above 1 gives an HDR colour.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel-wise product (tinting).
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
constexpr Color operator*(float d, Color x) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
constexpr Color operator/(Color x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
}
constexpr Color& operator+=(Color& x, Color y) {
    return x = x + y;
}
constexpr Color& operator-=(Color& x, Color y) {
    return x = x - y;
}
constexpr Color& operator*=(Color& x, Color y) {
    return x = x * y;
}
constexpr Color& operator*=(Color& x, float d) {
    return x = x * d;
}
// Approximate, like the vectors: the squared RGBA distance is below 1e-10. Colours come out of
// lerps and HSV conversions, where exact comparison would be noise.
constexpr bool operator==(Color x, Color y) {
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// 8-bit RGBA. Converting from Color clamps each channel to 0..1 and rounds to the nearest of the
// 256 steps (halves to even); converting back divides by 255.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(Color c);
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(Color32 x, Color32 y, float t);
};

constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}

}  // namespace engine
