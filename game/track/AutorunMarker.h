#pragma once
// Development stand-in for the knife: a marker that moves along +z at a fixed speed and
// registers itself as the track's rider, so the tracks stream sections in ahead and drop them
// behind before the knife exists (the `--autorun SPEED` option). It yields to a real rider:
// while another object is registered it only waits.
#include "game/util/GameCommon.h"

namespace game {

class AutorunMarker : public ComponentT<AutorunMarker> {
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
    }
    // Scene units per second of game time.
    float speed = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
