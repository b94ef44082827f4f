#pragma once
// Camera-facing strips through a list of points: the geometry of line renderers, trails and
// particle trails. Each point becomes a pair of vertices, one on each side, half the point's
// width away; u runs along the strip, v is 0 on one side and 1 on the other.
#include <vector>
#include "engine/assets/FieldVisitor.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct RibbonPoint {
    Vector3 position;  // world space
    float width = 1.0f;
    Color color = Color::white;
    float u = 0.0f;
};

enum class LineAlignment {
    View,        // the strip turns to face the camera
    TransformZ,  // the strip lies flat, facing along `normal` (a ring drawn in its own plane)
};
KNIFE_ENUM_NAMES(LineAlignment, View, TransformZ);

// Appends the strip to sub-mesh `subMesh` of `out`. Fewer than two points append nothing.
// `loop` joins the last point back to the first.
void AppendRibbon(const std::vector<RibbonPoint>& points, const CameraView& view, bool loop,
                  LineAlignment alignment, Vector3 normal, DynamicGeometry& out, int subMesh);

}  // namespace engine
