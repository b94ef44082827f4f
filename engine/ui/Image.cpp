/*
 * Turns a sprite, or plain white, into tinted triangles covering the component's rectangle, and
 * reports the sprite's size to the layout system. PopulateMesh picks a builder by type; the
 * builders work from the same target rectangle and UV rectangle. The radial fill is computed in a
 * unit square, using the angle helpers at the top, and only then mapped to both rectangles.
 * MeshKey condenses the inputs of that work into one number.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Maps a unit-square point into a rectangle. Using the same point for position and UV keeps the
// picture still while a fill uncovers it.
Vector2 LerpIn(const Rect& r, Vector2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

// Where a ray from c (inside the unit square) at angle degrees leaves the square.
Vector2 RayExit(Vector2 c, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d(std::cos(a), std::sin(a));
    float t = Mathf::Infinity;
    const float eps = 1e-6f;
    // Tests the wall the ray heads for on one axis; the nearest hit wins. The eps bound rejects
    // the wall the start point already lies on, which matters for centres on an edge or corner.
    auto consider = [&](float num, float den) {
        if (std::fabs(den) < 1e-9f) return;
        float s = num / den;
        if (s > eps && s < t) t = s;
    };
    consider(d.x > 0 ? 1.0f - c.x : -c.x, d.x);
    consider(d.y > 0 ? 1.0f - c.y : -c.y, d.y);
    // No wall lies ahead, as when the ray runs along an edge out of a corner; the start point
    // itself is returned.
    if (t == Mathf::Infinity) t = 0.0f;
    return c + d * t;
}

struct RadialSetup {
    Vector2 centre;
    float start;  // degrees, counter-clockwise from +x
    float sweep;  // degrees for a full fill
};

RadialSetup Radial(Image::FillMethod method, int origin, bool clockwise) {
    // Wraps any integer into 0..3, negatives included: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case Image::FillMethod::Radial90: {
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The clockwise start is the sector's upper angle and the other direction starts at
            // its lower one, so both cover the same sector. Origin 0 gives 90 falling to 0, or 0
            // rising to 90.
            float cw = 90.0f - 90.0f * origin;
            return {corners[origin], clockwise ? cw : cw - 90.0f, 90.0f};
        }
        case Image::FillMethod::Radial180: {
            static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            float cw = 180.0f - 90.0f * origin;
            return {edges[origin], clockwise ? cw : cw - 180.0f, 180.0f};
        }
        default:
            return {{0.5f, 0.5f}, -90.0f + 90.0f * origin, 360.0f};
    }
}
}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

// Converts sprite pixels to canvas units: 200 pixels at 50 pixels per unit become 400 units.
Vector2 Image::SpriteSize() const {
    if (!sprite) return Vector2::zero;
    float scale = sprite->pixelsPerUnit() / 100.0f;
    return sprite->rect().size() / scale;
}

// Without a sprite this answers 0, which LayoutUtility counts as an opinion, unlike a negative
// value.
float Image::preferredWidth() const {
    return sprite ? SpriteSize().x : 0.0f;
}
float Image::preferredHeight() const {
    return sprite ? SpriteSize().y : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // The anchors are brought together first so that the size delta stands for the whole size
    // rather than an addition to the anchored span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(SpriteSize());
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    if (!preserveAspect || !sprite || type != Type::Simple) return r;
    Vector2 s = SpriteSize();
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // The sprite is relatively wider, so width is kept and height shrinks. A 200 x 100 sprite in a
    // 100 x 100 rectangle becomes 50 high, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// A new field that changes the geometry must be added here too, or the key stays the same when
// that field changes. The texture size is included because the sliced UVs are divided by it.
uint64_t Image::MeshKey() {
    KeyBuilder k;
    RectTransform* rt = rectTransform();
    k.Add(rt ? rt->rect() : Rect()).Add(color_).Add(sprite.get());
    if (sprite && sprite->texture()) k.Add(sprite->texture()->width()).Add(sprite->texture()->height());
    k.Add(type).Add(preserveAspect).Add(fillCenter).Add(fillMethod).Add(fillAmount_).Add(fillClockwise);
    k.Add(fillOrigin).Add(pixelsPerUnitMultiplier);
    return k.value();
}

void Image::PopulateMesh(UiMesh& mesh) {
    const Bitmap* tex = sprite ? sprite->texture().get() : Bitmap::White().get();
    UiMesh::Part& part = mesh.PartFor(UiTexture{tex, nullptr});
    Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    Rect r = DrawingRect();
    Color32 c(color_);
    switch (type) {
        case Type::Sliced:
            if (sprite && sprite->hasBorder()) {
                AddSliced(part, r, uv, c);
                return;
            }
            // A sliced image without a sprite or border leaves the switch and is drawn as a simple
            // quad.
            break;
        case Type::Filled:
            AddFilled(part, r, uv, c);
            return;
        default:
            break;
    }
    AddSimple(part, r, uv, c);
}

void Image::AddSimple(UiMesh::Part& part, Rect r, Rect uv, Color32 c) const {
    UiMesh::AddQuad(part, r.min(), r.max(), uv.min(), uv.max(), c);
}

void Image::AddSliced(UiMesh::Part& part, Rect r, Rect uv, Color32 c) const {
    Vector4 px = sprite->border();  // left, bottom, right, top in texture pixels
    // Texture pixels per canvas unit. At 100 pixels per unit and multiplier 2, a 20 pixel border
    // is drawn 10 units wide. A multiplier of zero or less counts as 1.
    float unit =
        sprite->pixelsPerUnit() / 100.0f * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f);
    Vector4 b(px.x / unit, px.y / unit, px.z / unit, px.w / unit);
    // Borders wider than the rectangle shrink together, so the corners still meet.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, leaving a middle
        // column of zero width that the loop skips.
        float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    float tw = static_cast<float>(std::max(sprite->texture()->width(), 1));
    float th = static_cast<float>(std::max(sprite->texture()->height(), 1));
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    // UV cuts use the unscaled pixel borders, so a shrunken border still shows its whole part of
    // the texture.
    const float us[4] = {uv.xMin(), uv.xMin() + px.x / tw, uv.xMax() - px.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + px.y / th, uv.yMax() - px.w / th, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            UiMesh::AddQuad(part, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]},
                            {us[x + 1], vs[y + 1]}, c);
        }
}

void Image::AddFilled(UiMesh::Part& part, Rect r, Rect uv, Color32 c) const {
    float amount = fillAmount_;
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 lo(0, 0), hi(1, 1);
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Even origins grow from the low side, odd ones from the high side: an amount of 0.25
        // covers 0..0.25 or 0.75..1.
        if (fillOrigin % 2 == 0)
            hi[axis] = amount;
        else
            lo[axis] = 1.0f - amount;
        UiMesh::AddQuad(part, LerpIn(r, lo), LerpIn(r, hi), LerpIn(uv, lo), LerpIn(uv, hi), c);
        return;
    }
    RadialSetup s = Radial(fillMethod, fillOrigin, fillClockwise);
    float dir = fillClockwise ? -1.0f : 1.0f;
    float extent = s.sweep * amount;
    // The filled part is a fan around the centre: the start ray, the square's corners the sweep
    // passes, and the end ray.
    std::vector<std::pair<float, Vector2>> rim;
    rim.push_back({0.0f, RayExit(s.centre, s.start)});
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& k : corners) {
        Vector2 d = k - s.centre;
        // A corner fill has its centre on one of these corners, which has no direction from
        // itself.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start ray in the fill direction. For a clockwise Radial360
        // from the bottom at amount 0.5, the corners give 45, 135, 225 and 315; only the first two
        // lie inside the extent of 180.
        float rel = Mathf::Repeat((angle - s.start) * dir, 360.0f);
        // Corners on the start or end ray are left out, since those rays add the same point and
        // would create empty triangles.
        if (rel > 1e-4f && rel < extent - 1e-4f) rim.push_back({rel, k});
    }
    rim.push_back({extent, RayExit(s.centre, s.start + dir * extent)});
    // Corners were visited in a fixed order, not sweep order. The first and last entries stay put
    // as the start and end rays; both are present, so the range is valid even with no corner
    // between them.
    std::sort(rim.begin() + 1, rim.end() - 1, [](auto& a, auto& b) { return a.first < b.first; });

    uint32_t centre = UiMesh::AddVertex(part, Vector3(LerpIn(r, s.centre).x, LerpIn(r, s.centre).y, 0),
                                        LerpIn(uv, s.centre), c);
    uint32_t prev = 0;
    for (size_t i = 0; i < rim.size(); ++i) {
        Vector2 p = LerpIn(r, rim[i].second);
        uint32_t v = UiMesh::AddVertex(part, Vector3(p.x, p.y, 0), LerpIn(uv, rim[i].second), c);
        if (i > 0) {
            // Keep every triangle counter-clockwise on screen whatever the fill direction.
            if (fillClockwise)
                part.indices.insert(part.indices.end(), {centre, v, prev});
            else
                part.indices.insert(part.indices.end(), {centre, prev, v});
        }
        // Neighbouring triangles share this rim vertex.
        prev = v;
    }
}

}  // namespace engine
