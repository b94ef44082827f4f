#pragma once
// ConstantEulerAngles: keeps its object at fixed world Euler angles (degrees) whatever its
// parents do, from the first frame on (a water plane that must stay flat under a tilting rig).
#include "game/util/GameCommon.h"

namespace game {

class ConstantEulerAngles : public ComponentT<ConstantEulerAngles> {
public:
    template <class V>
    void Fields(V& v) {
        v("eulerAngles", eulerAngles);
    }
    Vector3 eulerAngles;

    void Start() override { Update(); }
    void Update() override;
};

}  // namespace game
