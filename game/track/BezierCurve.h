#pragma once
// BezierCurve: an authoring aid for laying out rails: control points in the object's local space,
// one marker child per point ("BP_" and its index), and the point on the curve at a fraction.
// The running game never evaluates it.
#include <vector>

#include "game/util/GameCommon.h"

namespace game {

class BezierCurve : public ComponentT<BezierCurve> {
public:
    template <class V>
    void Fields(V& v) {
        v("bezierPositions", bezierPositions);
        v("bezierPoints", bezierPoints);
    }
    std::vector<Vector3> bezierPositions;       // control points, local
    std::vector<Ref<GameObject>> bezierPoints;  // their markers

    // The curve's point at t (clamped to [0, 1]) by repeated interpolation between neighbours;
    // in world space unless worldSpace is false. Without control points it reports so and gives
    // zero.
    Vector3 GetPosition(float t, bool worldSpace = true) const;
};

}  // namespace game
