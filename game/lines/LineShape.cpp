/*
 * Turns the asset's settings into a scaled outline and per-edge lists whose lengths follow from
 * Points().
 */
#include "game/lines/LineShape.h"

#include "game/lines/ShapeGenerator.h"

namespace game {

REGISTER_DATA_ASSET(LineShape);

std::vector<Vector2> LineShape::Points() const {
    std::vector<Vector2> out;
    switch (shape) {
        case Shape::CIRCLE:
            out = resolution > 0 ? ShapeGenerator::GetCircle(0.5f, resolution) : ShapeGenerator::GetCircle();
            break;
        case Shape::ELLIPSE:
            out = resolution > 0 ? ShapeGenerator::GetEllipse(0.5f, 0.25f, resolution)
                                 : ShapeGenerator::GetEllipse();
            break;
        case Shape::STAR:
            out =
                resolution > 0 ? ShapeGenerator::GetStar(0.5f, 0.3f, resolution) : ShapeGenerator::GetStar();
            break;
        case Shape::NONE:
            out = points;
            break;
        default:
            out = ShapeGenerator::GetShape(shape);
            break;
    }
    // Scales a copy, so the authored points stay unchanged and repeated calls do not compound the
    // size.
    for (Vector2& p : out)
        p *= size;
    return out;
}

std::vector<int> LineShape::SmoothGroups() const {
    const size_t n = Points().size();
    // A list of another length is dropped whole: 3 entries for 4 points give four 1s when smooth,
    // otherwise four 0s.
    if (smoothGroup.size() == n) return smoothGroup;
    return std::vector<int>(n, smooth ? 1 : 0);
}

std::vector<int> LineShape::MaterialIDs() const {
    const size_t n = Points().size();
    // A mismatched list is likewise replaced by ID 0 for every point.
    if (materialIDs.size() == n) return materialIDs;
    return std::vector<int>(n, 0);
}

}  // namespace game
