#pragma once
// FollowOnLine: an object that rides along with the knife while the knife is on a given rail
// (a glow, a guide): it moves to the knife and looks along the knife's nose, world up as up.
//
// Frame phases: Update.
#include "game/lines/RidableLine.h"
#include "game/util/GameCommon.h"

namespace game {

class FollowOnLine : public ComponentT<FollowOnLine> {
public:
    template <class V>
    void Fields(V& v) {
        v("ridableLine", ridableLine);
    }
    Ref<RidableLine> ridableLine;

    void Update() override;
};

}  // namespace game
