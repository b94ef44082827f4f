/*
 * Computes textures pixel by pixel from hashed noise, waves and blended colours. Hash gives a
 * value per lattice point, ValueNoise and ValueNoise2 blend neighbouring points, and PeriodicNoise
 * and FractalNoise2 sum octaves of those. The generators turn a pixel into u and v, derive a blend
 * factor or an alpha, store the colour with SetPixel and call Apply once after the last pixel.
 * Noise joins up at opposite edges when the coordinate range equals the period passed with it, so
 * a frequency and its period have to change together.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic, so overflow wraps in a defined way and negative inputs convert
    // predictably. Changing a constant here changes the look of the noise-based textures for
    // existing seeds.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

int Wrap(int i, int n) {
    // The % operator keeps the sign of i, so n is added before the second %: Wrap(-1, 4) goes -1,
    // 3, 3. n must be positive.
    return ((i % n) + n) % n;
}

float ValueNoise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = x - x0, ty = y - y0;
    // Smoothstep weights have zero slope at both ends, which hides the lattice lines that a
    // straight blend would show. A quarter of the way into a cell the weight is about 0.156.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // Wrapping the corner rather than the input makes the last cell blend into the first: with
    // period 4, the corner at 4 hashes as 0.
    auto h = [&](int ix, int iy) { return Hash(Wrap(ix, period), Wrap(iy, period), seed); };
    const float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Value noise repeating every px cells across and py cells along.
float ValueNoise2(float x, float y, int px, int py, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = x - x0, ty = y - y0;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // The axes wrap separately, so a texture can have a different number of cells across and
    // along; with px = 4 and py = 2 the corner (4, 2) hashes as (0, 0).
    auto h = [&](int ix, int iy) { return Hash(Wrap(ix, px), Wrap(iy, py), seed); };
    const float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Fractal ValueNoise2, doubling both periods with each octave; in [0, 1].
float FractalNoise2(float x, float y, int px, int py, int seed, int octaves) {
    // The amplitudes are summed in norm and divided out at the end, so the range does not depend
    // on the octave count: three octaves weigh 0.5, 0.25 and 0.125, and norm is 0.875. At least
    // one octave is needed, or this divides zero by zero.
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise2(x, y, px, py, seed + o * 131) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        px *= 2;
        py *= 2;
    }
    return sum / norm;
}

std::shared_ptr<Texture2D> Make(int w, int h, const char* name) {
    auto t = Texture2D::Create(w, h);
    t->SetName(name);
    return t;
}

float Fract(float x) {
    // Uses floor rather than truncation, so a phase pushed below zero keeps cycling: -0.25 gives
    // 0.75.
    return x - std::floor(x);
}

}  // namespace

float ProceduralTextures::PeriodicNoise(float x, float y, int period, int seed, int octaves) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    float fx = x, fy = y;
    // Wrap cannot take a period of zero, so it is raised to 1 here. The period doubles with the
    // coordinates, so each octave still repeats over the caller's range, and the seed step gives
    // octaves different lattices.
    int p = std::max(1, period);
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(fx, fy, p, seed + o * 131) * amp;
        norm += amp;
        amp *= 0.5f;
        fx *= 2.0f;
        fy *= 2.0f;
        p *= 2;
    }
    return sum / norm;
}

std::shared_ptr<Texture2D> ProceduralTextures::Wood(const WoodSettings& s) {
    auto t = Make(s.width, s.height, "wood");
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            const float u = static_cast<float>(x) / t->width(), v = static_cast<float>(y) / t->height();
            // Bands across u, bent by slow noise along v; whole ring counts keep the tiling.
            // Periods matching each axis's range, so the grain also tiles along v.
            const float bend = FractalNoise2(u * 4, v * 2, 4, 2, s.seed, 3) - 0.5f;
            // The ring count is rounded where it multiplies u, so that u = 0 and u = 1 land on the
            // same phase. The bend term needs no rounding, as its noise already matches at both
            // edges.
            const float phase = Fract(u * std::round(s.rings) + bend * s.warp * s.rings);
            // The cube narrows the dark line: phase 0 gives 1, but phase 0.25 gives 0.125 instead
            // of 0.5.
            float band = std::pow(0.5f + 0.5f * std::cos(phase * 6.2831853f), 3.0f);
            const float fibre = FractalNoise2(u * 64, v * 4, 64, 4, s.seed + 17, 2) - 0.5f;
            float k = std::clamp(band * 0.85f + fibre * s.fibre * 2.0f + 0.05f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color::LerpUnclamped(s.light, s.dark, k).WithAlpha(1.0f));
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::WoodRings(const WoodSettings& s) {
    auto t = Make(s.width, s.height, "wood_rings");
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            const float u = (x + 0.5f) / t->width() - 0.5f, v = (y + 0.5f) / t->height() - 0.5f;
            // Scaled so that r is 1 at the middle of an edge and close to 1.41 in the corners;
            // `rings` therefore counts from the centre to an edge, and further rings fill the
            // corners.
            const float r = std::sqrt(u * u + v * v) * 2.0f;
            const float angle = std::atan2(v, u) / 6.2831853f + 0.5f;
            // The angle runs from 0 to 1 with a seam where atan2 jumps. Eight cells with a period
            // of 8 make the wobble agree on both sides of it, as 96 with 96 does for the rays
            // below.
            const float wobble = PeriodicNoise(angle * 8, r * 3, 8, s.seed, 3) - 0.5f;
            const float phase = Fract(r * s.rings + wobble * s.warp * 2.0f);
            float k = std::pow(0.5f + 0.5f * std::cos(phase * 6.2831853f), 4.0f);
            const float rays = PeriodicNoise(angle * 96, r, 96, s.seed + 5, 1) - 0.5f;
            // The r * 0.15 term darkens the wood slowly towards the outside.
            k = std::clamp(k * 0.8f + rays * s.fibre + r * 0.15f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color::LerpUnclamped(s.light, s.dark, k).WithAlpha(1.0f));
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Bark(const WoodSettings& s) {
    auto t = Make(s.width, s.height, "bark");
    const int furrows = std::max(1, static_cast<int>(std::round(s.rings)));
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            const float u = static_cast<float>(x) / t->width(), v = static_cast<float>(y) / t->height();
            // Ridges along v whose positions wander slowly; whole counts keep the tiling both ways.
            const float wander = ValueNoise2(u * 4, v * 3, 4, 3, s.seed) - 0.5f;
            const float across = u * furrows + wander * s.warp * 2.0f;
            const float phase = Fract(across);
            // The power below 1 broadens the ridge and keeps the furrow narrow: at phase 0.1 the
            // sine is about 0.31 but the ridge is already at 0.59.
            float ridge = std::pow(std::sin(phase * 3.14159265f), 0.45f);
            // Plates: each ridge breaks where its own noise along v dips.
            const int ridgeIndex = Wrap(static_cast<int>(std::floor(across)), furrows);
            // The ridge index is a whole number, so there is no blending between rows and
            // neighbouring ridges break at different places.
            const float plate = ValueNoise2(v * 5, static_cast<float>(ridgeIndex), 5, furrows, s.seed + 29);
            // A noise value of 0 leaves 0.3 of the ridge and one just under 0.3 leaves 0.9, so
            // cracks deepen towards their middle.
            if (plate < 0.3f) ridge *= 0.3f + 2.0f * plate;
            const float grit = 0.6f * ValueNoise2(u * 48, v * 12, 48, 12, s.seed + 41) +
                               0.4f * ValueNoise2(u * 96, v * 24, 96, 24, s.seed + 43) - 0.5f;
            const float k = std::clamp(1.0f - ridge + grit * s.fibre * 3.0f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color::LerpUnclamped(s.light, s.dark, k).WithAlpha(1.0f));
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Metal(int size, Color base, int seed) {
    auto t = Make(size, size, "metal");
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            // Two cells across against 96 along v stretch the noise into long streaks.
            const float streak = PeriodicNoise(u * 2, v * 96, 96, seed, 2) - 0.5f;
            const float sheen = 0.5f + 0.5f * std::cos((v + 0.15f * std::sin(u * 6.2831853f)) * 6.2831853f);
            // Ranges from 0.76 to 1.09, so a base channel above about 0.917 can exceed 1 before it
            // reaches SetPixel. The base's alpha is not used.
            const float k = 0.85f + streak * 0.18f + sheen * 0.15f;
            t->SetPixel(x, y, Color(base.r * k, base.g * k, base.b * k, 1.0f));
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Stripes(int size, Color a, Color b, int count, float slant) {
    auto t = Make(size, size, "stripes");
    count = std::max(1, count);
    // With count 4, a slant of 0.3 gives 1.2 and is rounded to 1, so the real slant is 0.25.
    const float tilt = std::round(slant * count);  // whole turns keep the tiling
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float phase = Fract(u * count + v * tilt);
            t->SetPixel(x, y, phase < 0.5f ? a : b);
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Gradient(int width, int height, Color bottom, Color top) {
    auto t = Make(width, height, "gradient");
    // Repeating would let filtering mix the top row into the bottom one.
    t->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < t->height(); ++y) {
        // Dividing by height - 1 makes the last row exactly the top colour; a single row takes the
        // bottom colour instead of dividing by zero.
        const float k = t->height() > 1 ? static_cast<float>(y) / (t->height() - 1) : 0.0f;
        for (int x = 0; x < t->width(); ++x)
            t->SetPixel(x, y, Color::LerpUnclamped(bottom, top, k));
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Noise(int size, Color a, Color b, int scale, int seed) {
    auto t = Make(size, size, "noise");
    scale = std::max(1, scale);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            // The coordinate reaches `scale` at the far edge, the same number passed as the
            // period, which is what makes the edges meet.
            const float n = PeriodicNoise(static_cast<float>(x) * scale / size,
                                          static_cast<float>(y) * scale / size, scale, seed);
            t->SetPixel(x, y, Color::LerpUnclamped(a, b, n));
        }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Checker(int size, Color a, Color b, int cells) {
    auto t = Make(size, size, "checker");
    cells = std::max(1, cells);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            // Integer division keeps the cell edges sharp. If the size is not a multiple of the
            // cells, their widths differ by a pixel: 10 pixels in 4 cells give 3, 2, 3, 2.
            const int cx = x * cells / size, cy = y * cells / size;
            t->SetPixel(x, y, ((cx + cy) & 1) ? b : a);
        }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::SoftDot(int size) {
    auto t = Make(size, size, "soft_dot");
    // The rim has to stay transparent, so opposite edges must not be filtered together.
    t->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            const float r = std::min(1.0f, std::sqrt(u * u + v * v));
            const float a = (1 - r) * (1 - r) * (1 + 2 * r);  // smooth falloff to 0 at the rim
            // The colour stays white even at zero alpha, so filtering near the rim does not pull
            // in a dark fringe.
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    t->Apply();
    return t;
}

// Builds a new texture on every call that matches a name. GenerateTexture in RenderAssets.cpp has
// its own list of names and defaults, so a new generator has to be added in both places to be
// available in both.
std::shared_ptr<Texture2D> ProceduralTextures::ByName(const std::string& name) {
    if (name == "wood") return Wood();
    if (name == "wood_rings") return WoodRings(WoodSettings{});
    if (name == "bark") return Bark(WoodSettings{});
    if (name == "metal") return Metal();
    if (name == "stripes") return Stripes(64, Color::white, Color(0.85f, 0.2f, 0.2f, 1.0f), 4, 1.0f);
    if (name == "noise") return Noise(128, Color(0.4f, 0.4f, 0.4f, 1), Color::white);
    if (name == "checker") return Checker(64, Color::white, Color(0.6f, 0.6f, 0.6f, 1));
    if (name == "soft_dot") return SoftDot();
    Log::Error("No generated texture named '", name, "'");
    return nullptr;
}

}  // namespace engine
