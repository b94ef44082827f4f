// Shakes: bounded, fading offsets around the start that come back to it at every cycle end,
// drawn from the shared seeded generator.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 32.0;
const Vector2 kStart(100.0f, 50.0f);

// Offsets from the start after each frame of an endless 1 s shake like the score text's.
std::vector<Vector2> ShakeSamples(int seed, int frames, float randomness = 360.0f, int vibrato = 10) {
    Runtime rt;
    Random::InitState(seed);
    Vector2 pos = kStart;
    Shake([&] { return pos; }, [&](Vector2 v) { pos = v; }, 1.0f, Vector2(7.0f, 7.0f), vibrato, randomness,
          true)
        .SetLoops(-1);
    std::vector<Vector2> out;
    for (int i = 0; i < frames; ++i) {
        rt.Step(kFrame);
        out.push_back(pos - kStart);
    }
    return out;
}

}  // namespace

TEST(ShakeTest, FadingOffsetsThatComeBackAtEveryCycleEnd) {
    const auto samples = ShakeSamples(7, 96);
    float largest = 0.0f;
    for (int i = 0; i < 96; ++i) {
        double within = std::fmod((i + 1) * kFrame, 1.0);
        // Leg k of 10 runs between offsets faded to at most 1 - k / 10.
        float bound = 7.0f * (1.0f - static_cast<float>(std::floor(within * 10.0)) / 10.0f) + 1e-4f;
        EXPECT_LE(std::fabs(samples[i].x), bound) << "frame " << i + 1;
        EXPECT_LE(std::fabs(samples[i].y), bound) << "frame " << i + 1;
        largest = std::max(largest, samples[i].magnitude());
    }
    EXPECT_GT(largest, 3.0f);
    for (int end : {32, 64, 96})
        EXPECT_EQ(samples[end - 1], Vector2::zero) << "cycle end at frame " << end;
    EXPECT_NE(samples[40], samples[8]);  // every cycle draws new offsets

    // The same seed repeats the same shake.
    const auto again = ShakeSamples(7, 96);
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(samples[i], again[i]);
}

TEST(ShakeTest, NoRandomnessGoesBackAndForthOnOneLine) {
    // Eight legs per second: every fourth frame sits on an offset.
    const auto s = ShakeSamples(3, 32, 0.0f, 8);
    for (int k = 1; k + 1 < 8; ++k) {
        Vector2 a = s[k * 4 - 1], b = s[(k + 1) * 4 - 1];
        EXPECT_NEAR(a.x * b.y - a.y * b.x, 0.0f, 1e-3f);
        EXPECT_LT(Vector2::Dot(a, b), 0.0f);
        EXPECT_NEAR(b.magnitude() / a.magnitude(), (8.0f - (k + 1)) / (8.0f - k), 1e-4f);
    }
}

TEST(ShakeTest, StrengthPerAxisAndAFiniteShakeEndsAtTheStart) {
    Runtime rt;
    Random::InitState(5);
    Vector3 p(1.0f, 2.0f, 3.0f);
    bool done = false;
    Shake([&] { return p; }, [&](Vector3 v) { p = v; }, 0.5f, Vector3(0.0f, 2.0f, 0.0f), 20, 90.0f, false)
        .OnComplete([&] { done = true; });
    bool moved = false;
    for (int i = 0; i < 15; ++i) {
        rt.Step(kFrame);
        EXPECT_EQ(p.x, 1.0f);
        EXPECT_EQ(p.z, 3.0f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 2.0f + 1e-4f);
        moved = moved || std::fabs(p.y - 2.0f) > 0.5f;
    }
    EXPECT_TRUE(moved);
    rt.Step(kFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(p, Vector3(1.0f, 2.0f, 3.0f));
}
