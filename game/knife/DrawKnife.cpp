/*
 * Keeps a unit outline of morphing points and turns it into the line renderer's positions, scaled
 * by the radius and bent by the opening. Tweens change `radius` and `opening`, morphs change the
 * points, and Update compares these with what was last drawn before it calls Redraw. Smoothing
 * flags are kept apart and applied after drawing, once the renderer has its points. Awake has to
 * come first, since it fills the outline and finds the effect and shield objects.
 */
#include "game/knife/DrawKnife.h"

#include <algorithm>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/fx/FxManager.h"
#include "game/knife/DrawknifeShield.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/MorphPointArray.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(DrawKnife);
REGISTER_ACTION(DrawKnife, "SetFire", &DrawKnife::SetFire);

// ---- Lifecycle ----

void DrawKnife::Awake() {
    m_MovingShape->clear();
    m_SmoothConnections.clear();
    if (LineMeshRenderer* line = lineMeshRenderer.get()) {
        // Half the authored ring, so radius 1 draws it as authored.
        for (const LineMeshPosition& p : line->positions)
            m_MovingShape->push_back(MorphPoint::Create(Vector3(p.position.x / 2, p.position.z / 2, 0)));
        // One flag per authored point, in the order ApplySmoothConnections reads them; breakAll
        // overrides the list of single breaks.
        for (int i = 0; i < line->count(); ++i) {
            bool broken = std::find(line->lineSmoothBreak.begin(), line->lineSmoothBreak.end(), i) !=
                          line->lineSmoothBreak.end();
            m_SmoothConnections.push_back(!line->breakAll && !broken);
        }
    }
    m_FxManager = GetComponentInChildren<FxManager>(true);
    m_Shield = GetComponentInChildren<DrawknifeShield>();
}

void DrawKnife::Start() {
    // Setting the radius first makes the tween start and end at radiusGrow, so the ring does not
    // swell up from 0.
    radius = radiusGrow;
    ChangeSize(radiusGrow, durationGrow, easeGrow);
}

void DrawKnife::Update() {
    // The radius tween clamps its own values; this also catches a direct write to radius or a
    // limit raised since.
    if (radius < radiusLimit) radius = radiusLimit;
    const bool moving = IsShapeMoving();
    // The previous values are empty until the first Redraw, so the first frame draws even if
    // nothing moves.
    if (!m_PreviousRadius || !m_PreviousOpening || radius != *m_PreviousRadius ||
        opening != *m_PreviousOpening || moving || m_ForceUpdateShape)
        Redraw();
    const int count = static_cast<int>(m_MovingShape->size());
    // The stored size starts at -1, so the first frame counts as a change. Redraw has already
    // matched the renderer's point count by now.
    if (count != m_PreviousShapeSize) {
        ApplySmoothConnections();
        m_PreviousShapeSize = count;
    }
}

void DrawKnife::OnDisable() {
    m_RadiusTween.Kill();
    m_OpeningTween.Kill();
}

// ---- Drawing ----

bool DrawKnife::IsShapeMoving() {
    const int count = static_cast<int>(m_MovingShape->size());
    // A changed count is reported as movement even when no remaining point is moving, otherwise
    // the renderer would keep the old number of points.
    if (count != m_PreviousMovingShapeCount) {
        m_PreviousMovingShapeCount = count;
        return true;
    }
    for (const auto& p : *m_MovingShape)
        if (p->isMoving) return true;
    return false;
}

std::vector<Vector2> DrawKnife::UnitShape() const {
    std::vector<Vector2> unit;
    unit.reserve(m_MovingShape->size());
    for (const auto& p : *m_MovingShape)
        unit.emplace_back(p->value.x, p->value.y);
    return unit;
}

void DrawKnife::Redraw() {
    const std::vector<Vector2> unit = UnitShape();
    m_ScaleShape.resize(unit.size());
    // An authored x of 3 is held as 1.5 in the unit outline, so radius 0.5 draws it at 1.5.
    for (size_t i = 0; i < unit.size(); ++i)
        m_ScaleShape[i] = unit[i] * (2.0f * radius);
    bool looping = true;
    m_OpenedShape = OpenShape(m_ScaleShape, opening, looping);
    if (LineMeshRenderer* line = lineMeshRenderer.get()) {
        line->SetLoop(looping);
        const int n = static_cast<int>(m_OpenedShape.size());
        // Opening turns n points into n + 1 and closing takes the extra one away, so the count is
        // matched both ways before positions are written.
        while (line->count() > n)
            line->RemoveAt(line->count() - 1, true);
        while (line->count() < n)
            line->Add();
        for (int i = 0; i < n; ++i)
            line->SetPosition(i, Vector3(m_OpenedShape[i].x, 0.0f, m_OpenedShape[i].y));
    }
    // The outline is a local passed by reference: a listener that needs it after the call must
    // copy it.
    OnShapeUpdate.Invoke(unit);
    if (FxManager* fx = m_FxManager.get()) fx->SetFireParticlesRadius(radius - 0.5f);
    if (opening == 0.0f) isOpened = false;
    m_PreviousRadius = radius;
    m_PreviousOpening = opening;
    m_ForceUpdateShape = false;
}

std::vector<Vector2> DrawKnife::OpenShape(const std::vector<Vector2>& P, float o, bool& looping) {
    // Only an opening of exactly 0 keeps the loop; at 0.01 a ring of four points already becomes
    // an open line of five.
    if (o == 0.0f || P.empty()) {
        looping = true;
        return P;
    }
    looping = false;
    const int n = static_cast<int>(P.size());
    std::vector<Vector2> Q = P;
    // Repeating the first point turns the closing edge into an ordinary segment, which then
    // belongs to the second half.
    Q.push_back(P.front());
    const int c = n / 2;
    // With a single point there is no middle to swing around: c = 0 and no segment turns.
    const float b = c > 0 ? 90.0f * o / static_cast<float>(c) : 0.0f;
    std::vector<Vector2> R(static_cast<size_t>(n) + 1);
    // The middle point stays where it is. Each half is built outwards from it, adding the turned
    // segment to the point just placed, so the order of both loops matters.
    R[c] = Q[c];
    for (int i = c - 1; i >= 0; --i) {
        // The angle grows from 0 at the middle to 180 * o at the end, less b. With n = 4 and o =
        // 0.5, c is 2 and b is 22.5, so the inner segments turn by 22.5 degrees and the outer ones
        // by 67.5, the two halves in opposite directions.
        float a = MyLib::MyLerp(static_cast<float>(c), 0.0f, 0.0f, 180.0f * o, static_cast<float>(i));
        R[i] = R[i + 1] + Vector2::Rotate(Q[i] - Q[i + 1], -(a - b));
    }
    for (int i = c + 1; i <= n; ++i) {
        float a = MyLib::MyLerp(static_cast<float>(c), static_cast<float>(n), 0.0f, 180.0f * o,
                                static_cast<float>(i));
        R[i] = R[i - 1] + Vector2::Rotate(Q[i] - Q[i - 1], a - b);
    }
    return R;
}

void DrawKnife::ApplySmoothConnections() {
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (!line) return;
    const size_t tube = line->shape.size();
    const std::vector<bool> smooth(tube, true);
    const std::vector<bool> hard(tube, false);
    size_t k = 0;
    // i counts all points, as the renderer does, while k counts only living ones, as the flags do.
    // With a living, a dying and a living point, flag 1 goes to index 2. Points beyond the last
    // flag become hard.
    for (size_t i = 0; i < m_MovingShape->size(); ++i) {
        if ((*m_MovingShape)[i]->isDying) continue;
        const bool on = k < m_SmoothConnections.size() && m_SmoothConnections[k];
        if (on)
            line->SetSmoothConnection(static_cast<int>(i), smooth, true);
        else
            line->SetSmoothConnection(static_cast<int>(i), hard, false);
        ++k;
    }
}

// ---- Radius ----

Tween DrawKnife::ChangeSize(float r, float t, Ease ease) {
    // Two running tweens would both write radius, so the old one is stopped before its replacement
    // starts.
    m_RadiusTween.Kill();
    // The floor holds between frames too, so rails reading the radius never see a ring
    // tighter than radiusLimit.
    m_RadiusTween = To(
                        this, [this] { return radius; },
                        [this](float value) { radius = std::max(value, radiusLimit); }, r, t)
                        .SetEase(ease);
    return m_RadiusTween;
}

Tween DrawKnife::Grow() {
    return ChangeSize(radiusGrow, durationGrow, easeGrow);
}

Tween DrawKnife::Grow(float r) {
    return ChangeSize(r, durationGrow, easeGrow);
}

Tween DrawKnife::Grow(float r, float t) {
    return ChangeSize(r, t, easeGrow);
}

Tween DrawKnife::Shrink() {
    return Shrink(radiusShrink1, radiusShrink2, durationShrink1, durationShrink2);
}

Tween DrawKnife::Shrink(float r1, float r2) {
    return Shrink(r1, r2, durationShrink1, durationShrink2);
}

Tween DrawKnife::Shrink(float r1, float r2, float t1, float t2) {
    Tween first = ChangeSize(r1, t1, easeShrink1);
    // Stage two goes through ChangeSize and so replaces m_RadiusTween, which lets a later Grow or
    // OnDisable stop it too.
    first.OnComplete([this, r2, t2] { ChangeSize(r2, t2, easeShrink2); });
    return first;
}

// ---- Opening ----

Tween DrawKnife::ChangeOpening(float value, float duration, Ease ease) {
    if (value != 0.0f) isOpened = true;
    m_OpeningTween = To(
                         this, [this] { return opening; }, [this](float o) { opening = o; }, value, duration)
                         .SetEase(ease);
    return m_OpeningTween;
}

Tween DrawKnife::Open() {
    return ChangeOpening(openingValue, openingDuration, openingEase);
}

Tween DrawKnife::Close() {
    return ChangeOpening(closingValue, closingDuration, closingEase);
}

Tween DrawKnife::Open(float value, float duration, Ease ease) {
    return ChangeOpening(value, duration, ease);
}

Tween DrawKnife::Close(float value, float duration, Ease ease) {
    return ChangeOpening(value, duration, ease);
}

// ---- Shape ----

void DrawKnife::ChangeShape(const std::vector<Vector2>& newShape, const std::vector<int>& smoothGroups) {
    ChangeShape(newShape, smoothGroups, durationShape, 0.0f, easeShape);
}

void DrawKnife::ChangeShape(const std::vector<Vector2>& newShape, const std::vector<int>& smoothGroups,
                            float duration, float delay, Ease ease) {
    std::vector<Vector3> target;
    target.reserve(newShape.size());
    for (Vector2 p : newShape)
        target.emplace_back(p.x, p.y, 0.0f);
    // No redraw is requested here: IsShapeMoving notices the moving points or the new count.
    MorphPointArray::MorphTo(m_MovingShape, target, duration, delay, ease);
    const size_t n = smoothGroups.size();
    m_SmoothConnections.assign(n, false);
    // The last edge is compared with the first, so groups {1, 0, 1} give {false, false, true}.
    for (size_t i = 0; i < n; ++i)
        m_SmoothConnections[i] = smoothGroups[i] != 0 && smoothGroups[i] == smoothGroups[(i + 1) % n];
}

void DrawKnife::SetFire(bool enable) {
    FxManager* fx = m_FxManager.get();
    if (!fx) return;
    if (enable)
        fx->ActivateFx(FxTypes::Fire);
    else
        fx->DeactivateFx(FxTypes::Fire);
}

// The layer and the shield are handled independently, so a knife without a shield object still
// changes layer.
void DrawKnife::SetShield(bool enable) {
    if (LineMeshRenderer* line = lineMeshRenderer.get())
        line->gameObject()->SetLayer(enable ? "DrawKnifeInvulnerable" : "DrawKnife");
    if (DrawknifeShield* s = m_Shield.get()) {
        if (enable)
            s->ActivateShield();
        else
            s->DeactivateShield();
    }
}

}  // namespace game
