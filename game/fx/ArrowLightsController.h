#pragma once
// ArrowLightsController: runs a chain of arrow lights one after another, `speed` steps per
// second; each light stays on for `duration` seconds, so with duration x speed above 1 several
// are on at once.
#include <vector>

#include "game/fx/ArrowLight.h"
#include "game/util/GameCommon.h"

namespace game {

class ArrowLightsController : public ComponentT<ArrowLightsController> {
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("duration", duration);
        v("lights", lights);
    }
    float speed = 8.0f;      // steps per second
    float duration = 0.25f;  // seconds a light stays on
    std::vector<Ref<ArrowLight>> lights;
    int id = 0;  // the light turned on last
    float timer = 0.0f;

    void Update() override;
};

}  // namespace game
