/*
 * Records where the object has been and draws it as a camera-facing ribbon. Simulate ages the
 * points, drops expired ones and adds another when the object has moved far enough. Collect
 * rebuilds the ribbon for each camera, from the current position back through points_, which is
 * kept oldest first. A point's age relative to time sets its width, colour and u.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

REGISTER_COMPONENT(TrailRenderer);

namespace {
std::shared_ptr<Material> DefaultTrailMaterial() {
    // Shared by the trails that have no material in slot 0; it is not stored in their material
    // lists.
    static std::shared_ptr<Material> m = Material::Create("Trail", "Default-Trail");
    return m;
}

// A two-key gradient keeping the other end's colour and alpha.
Gradient TwoKeys(Color start, Color end) {
    Gradient g;
    g.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
    return g;
}
}  // namespace

void TrailRenderer::SetStartColor(Color c) {
    // endColor() is read before the gradient is replaced, so that end survives, but keys in
    // between are lost.
    colorGradient = TwoKeys(c, endColor());
}
void TrailRenderer::SetEndColor(Color c) {
    colorGradient = TwoKeys(startColor(), c);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // The cast selects the SimulatedEffect side of this object, registering it for stepping as
    // well as drawing.
    RenderSystem::Get().Register(static_cast<SimulatedEffect*>(this));
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    RenderSystem::Get().Unregister(static_cast<SimulatedEffect*>(this));
}

void TrailRenderer::Simulate(float deltaTime) {
    for (Point& p : points_)
        p.age += deltaTime;
    // Expiry runs before a point is added, so a new point lasts at least until the next step.
    std::erase_if(points_, [&](const Point& p) { return p.age >= time; });
    const Vector3 here = transform()->position();
    if (emitting) {
        // Squaring a negative distance would turn it into a positive threshold; here it counts as
        // 0, which adds a point on every emitting step.
        const float minDistance = std::max(minVertexDistance, 0.0f);
        if (points_.empty() || (here - points_.back().position).sqrMagnitude() >= minDistance * minDistance)
            points_.push_back({here, 0.0f});
    }
    // Waits for the last point to expire after emission stops, so the tail can run out first.
    if (autodestruct && points_.empty() && !emitting) Runtime::Current().Destroy(gameObject());
}

float TrailRenderer::WidthAt(float t) const {
    const float w = widthCurve.keys.empty() ? Mathf::Lerp(startWidth, endWidth, t) : widthCurve.Evaluate(t);
    return w * widthMultiplier;
}

Bounds TrailRenderer::worldBounds() const {
    Bounds b(transform()->position(), Vector3::zero);
    for (const Point& p : points_)
        b.Encapsulate(p.position);
    b.Expand(std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier));
    return b;
}

void TrailRenderer::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    // This also keeps the division by time below from dividing by zero.
    if (points_.empty() || time <= 0.0f) return;
    if (!mesh_) mesh_ = Mesh::Create("Trail");
    scratch_.clear();
    // Head first: the object's position now, then the points from newest to oldest.
    const Vector3 head = transform()->position();
    scratch_.push_back({head, WidthAt(0.0f), colorGradient.Evaluate(0.0f), 0.0f});
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // Just after Simulate adds a point, it coincides with the head and would make a
        // zero-length segment.
        if (it == points_.rbegin() && (it->position - head).sqrMagnitude() < 1e-10f) continue;
        // With time = 2, a point aged 0.5 gets t = 0.25.
        const float t = std::clamp(it->age / time, 0.0f, 1.0f);
        scratch_.push_back({it->position, WidthAt(t), colorGradient.Evaluate(t), t});
    }
    geometry_.Clear();
    AppendRibbon(scratch_, view, false, LineAlignment::View, Vector3::forward, geometry_, 0);
    // The head alone makes no strip.
    if (geometry_.indices[0].empty()) return;
    geometry_.ApplyTo(*mesh_);
    std::shared_ptr<Material> m =
        materials_.empty() || !materials_[0] ? DefaultTrailMaterial() : materials_[0];
    DrawItem item;
    item.mesh = mesh_.get();
    item.material = m.get();
    item.queue = m->renderQueue();
    // The vertices are already in world space, so model keeps its default and the mesh's centre is
    // compared with the camera directly.
    item.distance = (mesh_->bounds().center - view.position).magnitude();
    out.push_back(item);
}

}  // namespace engine
