/*
 * Turns a list of points into a strip of quads. Each point is widened into two vertices along a
 * side vector perpendicular to both the strip's direction and its facing, then neighbouring pairs
 * are joined by indices.
 */
#include "engine/render/Ribbon.h"

namespace engine {

void AppendRibbon(const std::vector<RibbonPoint>& points, const CameraView& view, bool loop,
                  LineAlignment alignment, Vector3 normal, DynamicGeometry& out, int subMesh) {
    const size_t n = points.size();
    if (n < 2) return;
    // The geometry may already hold other vertices, so indices count from here.
    const int first = out.vertexCount();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = points[i].position;
        // Tangent from the neighbours (one-sided at open ends), so joints bend halfway.
        Vector3 prev = i > 0 ? points[i - 1].position : (loop ? points[n - 1].position : p);
        Vector3 next = i + 1 < n ? points[i + 1].position : (loop ? points[0].position : p);
        Vector3 tangent = next - prev;
        // Neighbours can coincide, as in a two-point loop, and then give no direction; a single
        // adjoining segment stands in.
        if (tangent.sqrMagnitude() < 1e-12f)
            tangent = i + 1 < n ? points[i + 1].position - p : p - points[i - 1].position;
        Vector3 facing = alignment == LineAlignment::TransformZ
                             ? normal
                             : (view.orthographic ? -view.forward : view.position - p);
        Vector3 side = Vector3::Cross(tangent, facing);
        float len = side.magnitude();
        if (len < 1e-8f) {
            // Looking straight down the strip: any side across the view will do.
            side = Vector3::Cross(tangent, view.up);
            len = side.magnitude();
            // Also reached when duplicate points leave a zero tangent.
            if (len < 1e-8f) {
                side = view.right;
                len = 1.0f;
            }
        }
        // Dividing by len normalises side: width 2 moves each vertex 1 unit out.
        side = side * (0.5f * points[i].width / len);
        const Color32 c(points[i].color);
        out.Add(p - side, {points[i].u, 0.0f}, c);
        out.Add(p + side, {points[i].u, 1.0f}, c);
    }
    const size_t segments = loop ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        const int a = first + static_cast<int>(2 * s);
        // The modulo closes a loop: with 4 points, segment 3 joins vertices 6 and 7 to 0 and 1.
        const int b = first + static_cast<int>(2 * ((s + 1) % n));
        out.Quad(subMesh, a, a + 1, b + 1, b);
    }
}

}  // namespace engine
