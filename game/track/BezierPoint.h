#pragma once
// BezierPoint: the marker of one control point of a BezierCurve (an authoring aid).
#include "game/track/BezierCurve.h"

namespace game {

class BezierPoint : public ComponentT<BezierPoint> {
public:
    template <class V>
    void Fields(V& v) {
        v("curve", curve);
    }
    Ref<BezierCurve> curve;
};

}  // namespace game
