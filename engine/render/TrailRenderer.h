#pragma once
// A ribbon left behind a moving object. While emitting, a point is recorded after LateUpdate
// each frame the object has moved at least minVertexDistance from the last one; every point
// expires `time` seconds (scaled) after it was recorded. The ribbon runs from the object's current
// position (start: width startWidth, t = 0) back through the points to the oldest (end: t = 1,
// endWidth). Material: slot 0 ("Trail" by default).
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"
#include "engine/render/SimulatedEffect.h"

namespace engine {

class TrailRenderer : public ComponentT<TrailRenderer, Renderer>, public SimulatedEffect {
public:
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("widthMultiplier", widthMultiplier);
        v("widthCurve", widthCurve);
        v("colorGradient", colorGradient);
        v("minVertexDistance", minVertexDistance);
        v("emitting", emitting);
        v("autodestruct", autodestruct);
        v("materials", materials_);
    }

    float time = 5.0f;  // seconds a point lives
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    AnimationCurve widthCurve;  // used instead of start/end widths when it has keys
    Gradient colorGradient;     // white when empty
    float minVertexDistance = 0.1f;
    bool emitting = true;
    // Destroys the object once the trail has no points and the object stood still for a frame.
    bool autodestruct = false;

    Color startColor() const { return colorGradient.Evaluate(0.0f); }
    Color endColor() const { return colorGradient.Evaluate(1.0f); }
    void SetStartColor(Color c);
    void SetEndColor(Color c);

    // Drops every recorded point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Recorded points, oldest first.
    Vector3 GetPosition(int index) const;

    void Simulate(float deltaTime) override;
    Bounds worldBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        float age;
    };
    float WidthAt(float t) const;
    std::vector<Point> points_;
    std::shared_ptr<Mesh> mesh_;
    DynamicGeometry geometry_;
    std::vector<RibbonPoint> scratch_;
};

}  // namespace engine
