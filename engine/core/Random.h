#pragma once
// The one shared, re-seedable random generator (xorshift128). Every draw in the game and the
// engine goes through it, so a run with the same seed and the same inputs repeats exactly.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
    };

    static void InitState(int seed);
    static State GetState();
    static void SetState(const State& state);

    // Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    static float value();

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    // A random unit 2D direction.
    static Vector2 onUnitCircle();
    static Quaternion rotation();
    // Euler angles each uniform in [0, 360).
    static Vector3 eulerAngles();

    static uint32_t NextUInt();
};

}  // namespace engine
