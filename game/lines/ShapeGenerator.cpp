/*
 * Builds cross-section outlines as lists of 2D points, picked by a Shape value or requested
 * directly with sizes. The overloads without parameters supply default sizes and forward to the
 * sized ones. Ellipse and star are made by rescaling a unit circle, and squares go through the
 * rectangle code, so a change to the point order of either base carries over to the shapes built
 * on it.
 */
#include "game/lines/ShapeGenerator.h"

#include "game/util/MyLib.h"

namespace game {

std::vector<Vector2> ShapeGenerator::GetShape(Shape shape) {
    switch (shape) {
        case Shape::CIRCLE:
            return GetCircle();
        case Shape::ELLIPSE:
            return GetEllipse();
        case Shape::SQUARE:
            return GetSquare();
        case Shape::RECTANGLE:
            return GetRectangle();
        case Shape::TRIANGLE:
            return GetTriangle();
        case Shape::STAR:
            return GetStar();
        case Shape::INGOT:
            return GetIngot();
        case Shape::NONE:
        case Shape::AUTO:
        case Shape::CROSS:
        case Shape::HEART:
            break;
    }
    // Shapes that break out of the switch end here, as would a value outside the enum, so callers
    // must cope with zero points.
    return {};
}

std::vector<Vector2> ShapeGenerator::GetCircle() {
    return GetCircle(0.5f, 12);
}

std::vector<Vector2> ShapeGenerator::GetCircle(float radius, int resolution) {
    return MyLib::GetCirclePoints(radius, resolution, -90.0f, true, false);
}

std::vector<Vector2> ShapeGenerator::GetEllipse() {
    return GetEllipse(0.5f, 0.25f, 12);
}

std::vector<Vector2> ShapeGenerator::GetEllipse(float radiusX, float radiusY, int resolution) {
    // The angle steps are equal on the unit circle, before scaling, so the ellipse's points are
    // not evenly spaced along its edge. With the defaults the first point (0, -1) becomes (0,
    // -0.25).
    std::vector<Vector2> points = GetCircle(1.0f, resolution);
    for (Vector2& p : points)
        p = {p.x * radiusX, p.y * radiusY};
    return points;
}

std::vector<Vector2> ShapeGenerator::GetStar() {
    return GetStar(0.5f, 0.3f, 6);
}

std::vector<Vector2> ShapeGenerator::GetStar(float radius1, float radius2, int branchCount) {
    // Two points per branch keep the count even, so tips and hollows still alternate where the
    // outline closes. Six branches give 12 points 30 degrees apart, with even indices at 0.5 and
    // odd ones at 0.3.
    std::vector<Vector2> points = GetCircle(1.0f, 2 * branchCount);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] *= i % 2 == 0 ? radius1 : radius2;
    return points;
}

std::vector<Vector2> ShapeGenerator::GetSquare() {
    return GetRectangle(1.0f, 1.0f);
}

std::vector<Vector2> ShapeGenerator::GetSquare(float width) {
    return GetRectangle(width, width);
}

std::vector<Vector2> ShapeGenerator::GetRectangle() {
    return GetRectangle(1.0f, 0.5f);
}

std::vector<Vector2> ShapeGenerator::GetRectangle(float width, float height) {
    const float w = width * 0.5f, h = height * 0.5f;
    return {{-w, h}, {w, h}, {w, -h}, {-w, -h}};
}

std::vector<Vector2> ShapeGenerator::GetTriangle() {
    return GetTriangle(1.0f);
}

std::vector<Vector2> ShapeGenerator::GetTriangle(float size) {
    // Starting at -30 degrees puts the first two corners on a level base and the third at the top.
    return MyLib::GetCirclePoints(size * 0.5f, 3, -30.0f, true, false);
}

std::vector<Vector2> ShapeGenerator::GetIngot() {
    // Mirrored about x = 0, it runs up the left side, across the top and down the right; it spans
    // 1.76 by 1.
    return {{-0.86f, -0.45f}, {-0.88f, -0.36f}, {-0.57f, 0.36f}, {-0.51f, 0.45f},
            {-0.40f, 0.50f},  {0.40f, 0.50f},   {0.51f, 0.45f},  {0.57f, 0.36f},
            {0.88f, -0.36f},  {0.86f, -0.45f},  {0.76f, -0.50f}, {-0.76f, -0.50f}};
}

}  // namespace game
