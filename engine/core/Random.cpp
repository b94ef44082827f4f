/*
 * Derives all its values from one shared four-word state that NextUInt advances by one step. The
 * order and number of calls therefore decide what each caller gets. The samplers for spheres and
 * the inside of the circle redraw until a point fits, so they use a varying number of draws.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
Random::State g_state{123456789u, 362436069u, 521288629u, 88675123u};

// Seeds the four words the same way for a given seed: a linear congruential expansion, so that
// neighbouring seeds still give unrelated streams after the first few draws.
Random::State Seeded(int seed) {
    Random::State s;
    uint32_t x = static_cast<uint32_t>(seed);
    s.s0 = x;
    // Unsigned arithmetic wraps; seed 0 gives the words 0, 1, 1812433254 and so on.
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s3 = 1;
    return s;
}
}  // namespace

void Random::InitState(int seed) {
    g_state = Seeded(seed);
}
Random::State Random::GetState() {
    return g_state;
}
void Random::SetState(const State& state) {
    g_state = state;
}

uint32_t Random::NextUInt() {
    uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

int Random::Range(int min, int max) {
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    // Widened first because the difference can exceed an int: the full int range spans 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() {
    // 23 bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // About 52% of the cube's volume lies inside the sphere, so this takes about two rounds on
        // average.
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = p.magnitude();
        // Very short vectors are redrawn, as dividing by a length near zero would lose the
        // direction.
        if (m > 1e-3f) return p / m;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::onUnitCircle() {
    float a = value() * 6.28318530718f;
    return Vector2(std::cos(a), std::sin(a));
}

Vector3 Random::eulerAngles() {
    auto angle = [] {
        float a = value() * 360.0f;
        // value() can return exactly 1, which would give 360; it becomes 0 to stay below the upper
        // bound.
        return a >= 360.0f ? 0.0f : a;
    };
    // Separate statements fix the draw order as x, y, z, which constructor arguments would not.
    float x = angle();
    float y = angle();
    float z = angle();
    return Vector3(x, y, z);
}

Quaternion Random::rotation() {
    return Quaternion::Euler(eulerAngles());
}

}  // namespace engine
