/*
 * Draws a polyline in the shape of the knife's outline, sized to the ridden rail. Start hooks the
 * knife's events: a shape change stores the outline, while digging start and stop tween one
 * factor, scale, between 0 and 1. Both routes end in OnShapeUpdate, which places the points.
 */
#include "game/knife/DrawKnifeRingLine.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/lines/RidableLine.h"

namespace game {

REGISTER_COMPONENT(DrawKnifeRingLine);

void DrawKnifeRingLine::Start() {
    drawKnife = GetComponentInParent<DrawKnifePhysics>();
    lineRenderer = GetComponent<LineRenderer>();
    if (LineRenderer* line = lineRenderer.get()) line->SetPositionCount(0);
    DrawKnifePhysics* knife = drawKnife.get();
    if (!knife) return;
    m_Events +=
        knife->OnShapeUpdate.Subscribe([this](const std::vector<Vector2>& shape) { OnShapeUpdate(shape); });
    m_Events += knife->onStartDigging.Subscribe([this] { Show(); });
    m_Events += knife->onStopDigging.Subscribe([this] { Hide(); });
}

void DrawKnifeRingLine::OnDisable() {
    m_Events.Clear();
    scaleTween.Kill();
}

void DrawKnifeRingLine::TweenScale(float to, float duration, Ease ease) {
    // Two tweens must not write scale together. The new one sets off from the current scale, so a
    // hide during a show shrinks from there.
    scaleTween.Kill();
    Ref<DrawKnifeRingLine> self(this);
    // The outline is laid out again on every step, not only when the knife redraws.
    scaleTween = To([self] { return self ? self->scale : 0.0f; },
                    [self](float s) {
                        if (!self) return;
                        self->scale = s;
                        self->OnShapeUpdate(self->m_Shape);
                    },
                    to, duration)
                     .SetEase(ease)
                     .SetTarget(this);
}

void DrawKnifeRingLine::Show() {
    TweenScale(1.0f, showDuration, Ease::OutExpo);
}

void DrawKnifeRingLine::Hide() {
    TweenScale(0.0f, hideDuration, Ease::InExpo);
}

int DrawKnifeRingLine::StartIndex(const std::vector<Vector2>& shape) {
    int best = 0;
    float bestDistance = Mathf::Infinity;
    for (int i = 0; i < static_cast<int>(shape.size()); ++i) {
        const Vector2 p = shape[static_cast<size_t>(i)];
        float s = Vector2::Angle(p, Vector2(0, 1));
        if (p.x < 0.0f) s = -s;
        // Wraps the difference so that the seam at straight down does no harm: (0, -1) has s =
        // 180, giving -300, then 60; (-1, 0) has s = -90 and lies 30 degrees away.
        float w = Mathf::Repeat(-120.0f - s, 360.0f);
        if (w > 180.0f) w -= 360.0f;
        const float d = std::fabs(w);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void DrawKnifeRingLine::OnShapeUpdate(const std::vector<Vector2>& shape) {
    // Tween steps pass m_Shape itself, which needs no copy.
    if (&shape != &m_Shape) m_Shape = shape;
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    const int n = static_cast<int>(m_Shape.size());
    // Off a rail the factor is scale alone; on a rail of scale 1.2 with offset 1, a half-grown
    // ring gets 0.5 * 2.2 = 1.1.
    float factor = scale;
    if (DrawKnifePhysics* knife = drawKnife.get())
        if (RidableLine* ridden = knife->currentRidableLine.get()) factor *= ridden->scale() + offset;
    const int a = StartIndex(m_Shape);
    std::vector<Vector3> points(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        // The modulo wraps past the last point to the first; an empty outline never gets here, so
        // n is not zero.
        const Vector2 p = m_Shape[static_cast<size_t>((a + j) % n)];
        points[static_cast<size_t>(j)] = Vector3(p.x, p.y, 0.0f) * factor;
    }
    line->SetPositions(points);
}

}  // namespace game
