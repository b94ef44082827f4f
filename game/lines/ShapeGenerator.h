#pragma once
// ShapeGenerator: the point arrays of the standard cross-sections. Every polygon is centred on
// the origin and listed clockwise (x right, y up), the orientation the cap triangulation expects;
// round shapes start at the bottom. A shape of size 1 is one unit wide before the line's scale.
// Each call returns a new array.
#include <vector>

#include "game/lines/Shape.h"
#include "game/util/GameCommon.h"

namespace game {

class ShapeGenerator {
public:
    ShapeGenerator() = delete;

    // CIRCLE and ELLIPSE with 12 points, SQUARE, RECTANGLE, TRIANGLE, STAR and INGOT; an empty
    // array (no polygon) for NONE, AUTO, CROSS and HEART.
    static std::vector<Vector2> GetShape(Shape shape);

    // resolution points from (0, -radius), clockwise in steps of 360 / resolution degrees.
    static std::vector<Vector2> GetCircle();
    static std::vector<Vector2> GetCircle(float radius, int resolution);
    static std::vector<Vector2> GetEllipse();
    static std::vector<Vector2> GetEllipse(float radiusX, float radiusY, int resolution);
    // 2 * branchCount points alternating between the tips (radius1, the first at the bottom) and
    // the hollows (radius2).
    static std::vector<Vector2> GetStar();
    static std::vector<Vector2> GetStar(float radius1, float radius2, int branchCount);
    static std::vector<Vector2> GetSquare();
    static std::vector<Vector2> GetSquare(float width);
    static std::vector<Vector2> GetRectangle();
    // (-w/2, h/2), (w/2, h/2), (w/2, -h/2), (-w/2, -h/2).
    static std::vector<Vector2> GetRectangle(float width, float height);
    // Inscribed in a circle of radius size / 2 (0.5 by default): (0.433, -0.25), (-0.433, -0.25),
    // (0, 0.5).
    static std::vector<Vector2> GetTriangle();
    static std::vector<Vector2> GetTriangle(float size);
    // The fixed 12-point ingot outline.
    static std::vector<Vector2> GetIngot();
};

}  // namespace game
