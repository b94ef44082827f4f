#pragma once
// MyRandom: reproducible draws. The one instance in the game scene holds the authored seed; a
// seeded draw re-seeds the engine's shared generator with (_seed + seed) and then draws, so the
// same _seed always gives the same value and every later unseeded draw continues from that seed.
// `instance` is set at creation and cleared when this component is destroyed.
#include "game/util/GameCommon.h"

namespace game {

class MyRandom : public ComponentT<MyRandom> {
public:
    int seed = 0;

    template <class V>
    void Fields(V& v) {
        v("seed", seed);
    }

    static MyRandom* instance;

    void Awake() override;
    void OnDestroy() override;

    // Uniform integer in [min, max) (max excluded).
    static int Range(int min, int max, int _seed);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max, int _seed);

private:
    static void Reseed(int _seed);
};

}  // namespace game
