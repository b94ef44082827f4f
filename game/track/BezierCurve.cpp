/*
 * Evaluates a curve of any degree by repeatedly blending neighbouring control points until one is
 * left, then converts that point to world space if asked.
 */
#include "game/track/BezierCurve.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(BezierCurve);

Vector3 BezierCurve::GetPosition(float t, bool worldSpace) const {
    if (bezierPositions.empty()) {
        Log::Error("There is no Bezier Positions in bezierPositions");
        return Vector3::zero;
    }
    t = Mathf::Clamp01(t);
    std::vector<Vector3> points = bezierPositions;
    while (points.size() > 1) {
        // Works in place on the copy, since points[i + 1] is still unblended when read. At t 0.5,
        // x values 0, 10, 40 become 5, 25, then 15.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            points[i] = Vector3::Lerp(points[i], points[i + 1], t);
        points.pop_back();
    }
    return worldSpace ? transform()->TransformPoint(points.front()) : points.front();
}

}  // namespace game
