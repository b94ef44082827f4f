#pragma once
// Colour ramp over t in [0, 1]: authored line and trail colours, random particle start colours.
// Colour and alpha have separate key lists, interpolated separately and combined on Evaluate.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // the first key at or after t, so each key's value holds up to its time
};

class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    // Sorted by time, at most kMaxKeys each. Code that edits them directly must keep that; SetKeys
    // sorts and trims.
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    // Before the first key and after the last one the end keys hold. No colour keys read as
    // white, no alpha keys as alpha 1.
    Color Evaluate(float time) const;
    // Sorts each list by time (stable) and keeps the first kMaxKeys of each.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
};

}  // namespace engine
