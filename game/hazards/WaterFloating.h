#pragma once
// WaterFloating: a water surface things float on: its height (the object's world y plus `offset`)
// and its density. Floaters without a water of their own use the one created last (`main`).
#include "game/util/GameCommon.h"

namespace game {

class WaterFloating : public ComponentT<WaterFloating> {
public:
    template <class V>
    void Fields(V& v) {
        v("offset", offset);
        v("density", density);
    }
    float offset = 0.0f;
    float density = 2.0f;

    static WaterFloating* main;  // the most recently created; cleared when it goes

    float height() const { return transform()->position().y + offset; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
