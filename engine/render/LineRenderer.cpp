/*
 * Turns a list of points into a ribbon mesh and submits it as one draw item. Collect samples
 * position, width and colour for each point into a scratch list, AppendRibbon expands that into
 * geometry for the given view, and the geometry is applied to a mesh this object owns. The mesh
 * and both buffers are kept between calls and refilled each time.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

REGISTER_COMPONENT(LineRenderer);

std::shared_ptr<Material> DefaultLineMaterial() {
    static std::shared_ptr<Material> m = Material::Create("Line", "Default-Line");
    return m;
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return positions_[static_cast<size_t>(index)];
}

// The gradient has to go, because ColorAt prefers one with keys and would ignore the new colour.
void LineRenderer::SetStartColor(Color c) {
    startColor_ = c;
    gradient_ = Gradient();
}

void LineRenderer::SetEndColor(Color c) {
    endColor_ = c;
    gradient_ = Gradient();
}

void LineRenderer::SetColorGradient(const Gradient& g) {
    gradient_ = g;
    startColor_ = g.Evaluate(0.0f);
    endColor_ = g.Evaluate(1.0f);
}

float LineRenderer::WidthAt(float t) const {
    const float w = widthCurve.keys.empty() ? Mathf::Lerp(startWidth, endWidth, t) : widthCurve.Evaluate(t);
    return w * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
    if (!gradient_.colorKeys.empty() || !gradient_.alphaKeys.empty()) return gradient_.Evaluate(t);
    return Color::Lerp(startColor_, endColor_, t);
}

Vector3 LineRenderer::WorldPoint(size_t i) const {
    return useWorldSpace ? positions_[i] : transform()->TransformPoint(positions_[i]);
}

// The box is padded by the largest width among the start, the end and the curve keys, since the
// points alone describe a line without thickness.
Bounds LineRenderer::worldBounds() const {
    if (positions_.empty()) return Bounds(transform()->position(), Vector3::zero);
    Bounds b(WorldPoint(0), Vector3::zero);
    for (size_t i = 1; i < positions_.size(); ++i)
        b.Encapsulate(WorldPoint(i));
    float w = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier);
    for (const auto& k : widthCurve.keys)
        w = std::max(w, std::fabs(k.value * widthMultiplier));
    b.Expand(w);
    return b;
}

void LineRenderer::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    if (positions_.size() < 2) return;
    if (!mesh_) mesh_ = Mesh::Create("Line");
    scratch_.clear();
    const size_t n = positions_.size();
    for (size_t i = 0; i < n; ++i) {
        // t follows the point index, not the length: the second of five points gets 0.25 wherever
        // it lies.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        scratch_.push_back({WorldPoint(i), WidthAt(t), ColorAt(t), t});
    }
    geometry_.Clear();
    AppendRibbon(scratch_, view, loop, alignment, transform()->forward(), geometry_, 0);
    geometry_.ApplyTo(*mesh_);
    std::shared_ptr<Material> m =
        materials_.empty() || !materials_[0] ? DefaultLineMaterial() : materials_[0];
    DrawItem item;
    // The item holds raw pointers, so mesh_ and the material's owner (materials_ or the static
    // default) must outlive the draw.
    item.mesh = mesh_.get();
    item.material = m.get();
    item.queue = m->renderQueue();
    // The ribbon is built from world-space points, so its centre compares directly with the camera
    // position.
    item.distance = (mesh_->bounds().center - view.position).magnitude();
    out.push_back(item);
}

}  // namespace engine
