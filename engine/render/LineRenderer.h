#pragma once
// A polyline drawn as a strip facing the camera (or lying in its object's XY plane with
// alignment TransformZ). Points are in world space, or in the object's local space when
// useWorldSpace is false. Width and colour run from start (first point) to end (last point):
// start/end values, or a width curve and a colour gradient over 0..1 when those are set.
// Rebuilt when drawn, so points can change every frame. Material: slot 0 ("Line" by default).
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

namespace engine {

class LineRenderer : public ComponentT<LineRenderer, Renderer> {
public:
    template <class V>
    void Fields(V& v) {
        v("positions", positions_);
        v("useWorldSpace", useWorldSpace);
        v("loop", loop);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("widthMultiplier", widthMultiplier);
        v("widthCurve", widthCurve);
        v("startColor", startColor_);
        v("endColor", endColor_);
        v("alignment", alignment);
        v("materials", materials_);
    }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    AnimationCurve widthCurve;  // used instead of start/end widths when it has keys
    LineAlignment alignment = LineAlignment::View;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (and read as zero).
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
    const std::vector<Vector3>& positions() const { return positions_; }

    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    // Start and end colours replace a gradient set before.
    void SetStartColor(Color c);
    void SetEndColor(Color c);
    void SetColorGradient(const Gradient& g);
    const Gradient& colorGradient() const { return gradient_; }

    // Width and colour at t in 0..1 along the line.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    Bounds worldBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;

private:
    Vector3 WorldPoint(size_t i) const;

    std::vector<Vector3> positions_;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    Gradient gradient_;
    std::shared_ptr<Mesh> mesh_;
    DynamicGeometry geometry_;
    std::vector<RibbonPoint> scratch_;
};

// The material line-like renderers draw with when their list is empty.
std::shared_ptr<Material> DefaultLineMaterial();

}  // namespace engine
