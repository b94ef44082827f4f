/*
 * Draws shapes by evaluating a signed distance at each pixel and turning it into alpha. The public
 * shape methods build a distance function from the segment, polygon and rounded box helpers, hand
 * it to FromDistance, and then name the sprite they get back. Distances are in pixels throughout,
 * since the one-pixel edge in FromDistance depends on that scale.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Projects p onto the line through a and b, clamps the projection to the segment and measures from
// there, which gives strokes round ends. The small floor on the divisor keeps a segment of zero
// length from dividing by zero; it then acts as a point.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float h = Mathf::Clamp01(Vector2::Dot(pa, ba) / std::max(ba.sqrMagnitude(), 1e-12f));
    return (pa - ba * h).magnitude();
}

// Signed distance to a closed polygon (negative inside, even-odd rule).
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
    float d = Mathf::Infinity;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is covered without repeating
    // the first point in the list.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, v[j], v[i]));
        // Counts edges crossed by a ray going right from p. The first test passes when just one
        // end lies above p.y, so the division never meets a horizontal edge and a vertex level
        // with p is not counted twice.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// Works in one quadrant by symmetry, with p relative to the centre. For a half size of 64 by 64
// and radius 48, the point (64, 0) gives q = (48, -16) and a distance of 48 + 0 - 48 = 0, on the
// edge; the centre gives 0 - 16 - 48 = -64.
float RoundedBoxDistance(Vector2 p, Vector2 halfSize, float radius) {
    Vector2 q(std::fabs(p.x) - halfSize.x + radius, std::fabs(p.y) - halfSize.y + radius);
    Vector2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
}  // namespace

std::shared_ptr<Sprite> SpriteFactory::FromDistance(int width, int height,
                                                    const std::function<float(Vector2)>& distance,
                                                    Vector4 border) {
    auto bitmap = std::make_shared<Bitmap>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = distance(Vector2(x + 0.5f, y + 0.5f));
            // Half a pixel inside or deeper is opaque, half a pixel outside or further is clear. A
            // centre exactly on the edge has d = 0, coverage 0.5 and alpha 128.
            float coverage = Mathf::Clamp01(0.5f - d);
            bitmap->SetPixel(x, y,
                             Color32(255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255.0f))));
        }
    Rect r(0, 0, static_cast<float>(width), static_cast<float>(height));
    return std::make_shared<Sprite>(bitmap, r, Vector2(0.5f, 0.5f), 100.0f, border);
}

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(int width, int height, float radius) {
    // A larger radius would make the corners overlap; at half the shorter side the ends are
    // already semicircles.
    radius = Mathf::Clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    Vector2 half(width * 0.5f, height * 0.5f);
    // Rounded up so a fractional radius still has its whole curve inside the border, which must
    // not stretch: 47.2 gives 48.
    float b = std::ceil(radius);
    auto s = FromDistance(
        width, height, [&](Vector2 p) { return RoundedBoxDistance(p - half, half, radius); },
        Vector4(b, b, b, b));
    s->SetName("RoundedRect");
    return s;
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int diameter) {
    float r = diameter * 0.5f;
    auto s = FromDistance(diameter, diameter, [&](Vector2 p) { return (p - Vector2(r, r)).magnitude() - r; });
    s->SetName("Circle");
    return s;
}

std::shared_ptr<Sprite> SpriteFactory::Ring(int diameter, float thickness) {
    float r = diameter * 0.5f;
    // The middle line of the band. A diameter of 256 and thickness of 40 give r = 128 and mid =
    // 108, so the band runs from 88 to 128 and its outer edge touches the bitmap's sides.
    float mid = r - thickness * 0.5f;
    auto s = FromDistance(diameter, diameter, [&](Vector2 p) {
        return std::fabs((p - Vector2(r, r)).magnitude() - mid) - thickness * 0.5f;
    });
    s->SetName("Ring");
    return s;
}

std::shared_ptr<Sprite> SpriteFactory::Icon(IconShape shape, int size) {
    const float n = static_cast<float>(size);
    // Shapes are laid out on a unit square (0..1, y up) and scaled to the size.
    auto at = [n](float x, float y) { return Vector2(x * n, y * n); };
    // Subtracted from the distance to a line, so this is half the drawn width: at size 128 it is
    // 11.52 and the strokes are about 23 pixels wide.
    const float stroke = n * 0.09f;
    std::function<float(Vector2)> d;
    switch (shape) {
        case IconShape::Check:
            d = [=](Vector2 p) {
                return std::min(SegmentDistance(p, at(0.18f, 0.52f), at(0.42f, 0.28f)),
                                SegmentDistance(p, at(0.42f, 0.28f), at(0.84f, 0.74f))) -
                       stroke;
            };
            break;
        case IconShape::Cross:
            d = [=](Vector2 p) {
                return std::min(SegmentDistance(p, at(0.22f, 0.22f), at(0.78f, 0.78f)),
                                SegmentDistance(p, at(0.22f, 0.78f), at(0.78f, 0.22f))) -
                       stroke;
            };
            break;
        case IconShape::Plus:
            d = [=](Vector2 p) {
                return std::min(SegmentDistance(p, at(0.5f, 0.18f), at(0.5f, 0.82f)),
                                SegmentDistance(p, at(0.18f, 0.5f), at(0.82f, 0.5f))) -
                       stroke;
            };
            break;
        case IconShape::Play: {
            std::vector<Vector2> tri = {at(0.28f, 0.18f), at(0.28f, 0.82f), at(0.84f, 0.5f)};
            // The points are captured by value because d is called after this block, and its local
            // list, are gone.
            d = [tri](Vector2 p) { return PolygonDistance(p, tri); };
            break;
        }
        case IconShape::Star: {
            std::vector<Vector2> star;
            // Ten points 36 degrees apart, starting straight up, alternate between outer and inner
            // radius. Point 0 lands at (0.5, 0.96), and point 5, an inner one, at (0.5, 0.31).
            for (int i = 0; i < 10; ++i) {
                float a = (90.0f + 36.0f * i) * Mathf::Deg2Rad;
                float r = (i % 2 == 0) ? 0.46f : 0.19f;
                star.push_back(at(0.5f + r * std::cos(a), 0.5f + r * std::sin(a)));
            }
            d = [star](Vector2 p) { return PolygonDistance(p, star); };
            break;
        }
        case IconShape::ArrowUp: {
            std::vector<Vector2> arrow = {at(0.5f, 0.88f),  at(0.85f, 0.5f),  at(0.62f, 0.5f),
                                          at(0.62f, 0.12f), at(0.38f, 0.12f), at(0.38f, 0.5f),
                                          at(0.15f, 0.5f)};
            d = [arrow](Vector2 p) { return PolygonDistance(p, arrow); };
            break;
        }
        case IconShape::Coin:
            // A disc with an engraved inner ring.
            d = [=](Vector2 p) {
                float r = (p - at(0.5f, 0.5f)).magnitude();
                float disc = r - n * 0.46f;
                float groove = std::fabs(r - n * 0.33f) - n * 0.025f;
                // Taking the maximum with the negated groove cuts it out of the disc. At size 128
                // the disc reaches 58.88 pixels from the centre and the clear ring lies between
                // about 39 and 45.
                return std::max(disc, -groove);
            };
            break;
    }
    auto s = FromDistance(size, size, d);
    s->SetName("Icon");
    return s;
}

}  // namespace engine
