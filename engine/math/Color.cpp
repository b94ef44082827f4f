/*
 * Converts colours between gamma and linear light, between RGB and HSV, and between float and
 * 8-bit channels. The HSV pair splits the hue circle into six sectors, and each direction picks
 * one and works out the position inside it. Byte conversion always goes through ToByte, so
 * clamping and rounding are the same for construction and for blending.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float max = rgb.maxColorComponent();
    float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // Exact comparison is sound because max is a copy of one channel. On a tie the earlier test
    // wins: yellow (1, 1, 0) gives sector 1, hue 1/6.
    if (max == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sector = (rgb.b - rgb.r) / delta + 2.0f;
    else
        sector = (rgb.r - rgb.g) / delta + 4.0f;
    h = sector / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5, hue -0.083, wrapped
    // to 0.917.
    if (h < 0.0f) h += 1.0f;
    // A tiny negative hue plus 1 can round to exactly 1, which would leave [0, 1).
    if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c(v, v, v, 1.0f);
    if (s > 0.0f) {
        float h6 = (h - std::floor(h)) * 6.0f;
        int sector = static_cast<int>(std::floor(h6));
        float f = h6 - static_cast<float>(sector);
        // A hue a hair below 1 can round up to 6: that is the start of red again.
        if (sector >= 6) {
            sector = 0;
            f = 0.0f;
        }
        // p is the lowest channel, q falls and t rises across the sector. Hue 0.25 with s = v = 1
        // gives sector 1, f 0.5, q 0.5, so (0.5, 1, 0).
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0:
                c = {v, t, p, 1.0f};
                break;
            case 1:
                c = {q, v, p, 1.0f};
                break;
            case 2:
                c = {p, v, t, 1.0f};
                break;
            case 3:
                c = {p, q, v, 1.0f};
                break;
            case 4:
                c = {t, p, v, 1.0f};
                break;
            default:
                c = {v, p, q, 1.0f};
                break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

namespace {
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}
}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    // Blends in float and rounds once at the end: 0 to 255 at t 0.5 is 127.5, stored as 128.
    return Color32(Color::Lerp(Color(x), Color(y), t));
}

}  // namespace engine
