#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Index of the first key with time >= t, or size() when every key is earlier.
template <class Key>
size_t FirstAtOrAfter(const std::vector<Key>& keys, float t) {
    size_t i = 0;
    while (i < keys.size() && keys[i].time < t)
        ++i;
    return i;
}

// The pair of neighbouring keys around t and the blend factor between them; with Fixed mode the
// factor is always 1 (take the later key).
template <class Key>
void Locate(const std::vector<Key>& keys, float t, GradientMode mode, size_t& lo, size_t& hi, float& f) {
    size_t i = FirstAtOrAfter(keys, t);
    if (i == 0) {
        lo = hi = 0;
        f = 0.0f;
        return;
    }
    if (i == keys.size()) {
        lo = hi = keys.size() - 1;
        f = 0.0f;
        return;
    }
    lo = i - 1;
    hi = i;
    f = mode == GradientMode::Fixed ? 1.0f : Mathf::InverseLerp(keys[lo].time, keys[hi].time, t);
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color c = Color::white;
    if (!colorKeys.empty()) {
        size_t lo, hi;
        float f;
        Locate(colorKeys, time, mode, lo, hi, f);
        c = Color::LerpUnclamped(colorKeys[lo].color, colorKeys[hi].color, f);
    }
    c.a = 1.0f;
    if (!alphaKeys.empty()) {
        size_t lo, hi;
        float f;
        Locate(alphaKeys, time, mode, lo, hi, f);
        c.a = Mathf::LerpUnclamped(alphaKeys[lo].alpha, alphaKeys[hi].alpha, f);
    }
    return c;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    if (colors.size() > kMaxKeys) colors.resize(kMaxKeys);
    if (alphas.size() > kMaxKeys) alphas.resize(kMaxKeys);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

}  // namespace engine
