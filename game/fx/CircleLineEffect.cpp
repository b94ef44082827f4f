/*
 * Takes a pooled ring from its enabling to its disabling. Enabling books the return to the pool
 * and arms a play, which the next Update starts. The radius and width tweens only move numbers in
 * the component, which Draw turns into line points in LateUpdate, while the colour tween writes
 * straight to the line. Disabling kills the tweens and puts back the values captured in Awake, so
 * whoever takes a ring can change its colours and timings for one use, as long as this happens
 * before the play starts.
 */
#include "game/fx/CircleLineEffect.h"

#include <algorithm>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/util/MyLib.h"
#include "game/util/ObjectPool.h"

namespace game {

REGISTER_COMPONENT(CircleLineEffect);
REGISTER_ACTION(CircleLineEffect, "Play", &CircleLineEffect::Play);

// The easings, resolution and playOnAwake are not in the copy, so a change to one of them on a
// pooled ring lasts into its next use.
CircleLineEffect::Authored CircleLineEffect::Capture() const {
    return {radiusInit, radiusTarget,  delayRadius, durationRadius, widthInit,  widthTarget,
            delayWidth, durationWidth, colorInit,   colorTarget,    delayColor, durationColor};
}

void CircleLineEffect::Restore(const Authored& a) {
    radiusInit = a.radiusInit;
    radiusTarget = a.radiusTarget;
    delayRadius = a.delayRadius;
    durationRadius = a.durationRadius;
    widthInit = a.widthInit;
    widthTarget = a.widthTarget;
    delayWidth = a.delayWidth;
    durationWidth = a.durationWidth;
    colorInit = a.colorInit;
    colorTarget = a.colorTarget;
    delayColor = a.delayColor;
    durationColor = a.durationColor;
}

void CircleLineEffect::Awake() {
    if (!line) line.Reset(GetComponent<LineRenderer>());
    m_Authored = Capture();
}

float CircleLineEffect::Lifetime() const {
    return std::max({delayRadius + durationRadius, delayWidth + durationWidth, delayColor + durationColor});
}

// Play hands the timings to the tweens when it builds them, so a stretch after that changes
// nothing in the running ring.
void CircleLineEffect::Stretch(float factor) {
    delayRadius *= factor;
    durationRadius *= factor;
    delayWidth *= factor;
    durationWidth *= factor;
    delayColor *= factor;
    durationColor *= factor;
}

void CircleLineEffect::OnEnable() {
    // The lifetime is taken now: timings changed after this (the cannon's stretch) make the ring
    // play slower but not stay longer, as the ring has always done.
    // A ring enabled while still a child of the pool is a copy being made, not one handed out.
    ObjectPool* pool = ObjectPool::SharedInstance;
    if (pool && transform()->parent() != pool->transform())
        pool->DisablePooledObject(gameObject(), Lifetime());
    m_PlayPending = playOnAwake;
    if (LineRenderer* l = line.get()) l->SetPositionCount(0);  // nothing shows before the play
}

void CircleLineEffect::Update() {
    if (m_PlayPending) {
        m_PlayPending = false;
        Play();
    }
}

void CircleLineEffect::LateUpdate() {
    if (isPlaying) Draw();
}

void CircleLineEffect::Play() {
    // Only OnDisable clears isPlaying, so a ring plays once per enabling, even after its tweens
    // have ended.
    if (isPlaying) return;
    LineRenderer* l = line.get();
    radius = radiusInit;
    radiusTween =
        To(
            this, [this] { return radius; }, [this](float r) { radius = r; }, radiusTarget, durationRadius)
            .SetDelay(delayRadius)
            .SetEase(easeRadius);
    width = widthInit;
    widthTween =
        To(
            this, [this] { return width; }, [this](float w) { width = w; }, widthTarget, durationWidth)
            .SetDelay(delayWidth)
            .SetEase(easeWidth);
    if (l) {
        // The colour tween reads its starting value from the line, so the line must hold colorInit
        // before the tween is made; it also shows that colour during delayColor.
        l->SetStartColor(colorInit);
        l->SetEndColor(colorInit);
        Ref<LineRenderer> target(l);
        colorTween = To(
                         this, [target] { return target ? target->startColor() : Color::white; },
                         [target](Color c) {
                             if (!target) return;
                             target->SetStartColor(c);
                             target->SetEndColor(c);
                         },
                         colorTarget, durationColor)
                         .SetDelay(delayColor)
                         .SetEase(easeColor);
    }
    isPlaying = true;
    Draw();
}

// Uses at least 3 points, however low resolution is. A world-space line gets its points through
// the transform at each redraw, so the circle follows an object that moves while playing; a local
// one takes them as they are.
void CircleLineEffect::Draw() {
    LineRenderer* l = line.get();
    if (!l) return;
    std::vector<Vector2> circle = MyLib::GetCirclePoints(radius, std::max(resolution, 3));
    std::vector<Vector3> points;
    points.reserve(circle.size());
    Transform* t = transform();
    for (const Vector2& p : circle) {
        Vector3 local(p.x, p.y, 0.0f);
        points.push_back(l->useWorldSpace ? t->TransformPoint(local) : local);
    }
    l->SetPositions(points);
    l->loop = true;
    l->startWidth = width;
    l->endWidth = width;
}

void CircleLineEffect::OnDisable() {
    // The tweens go first, as they write into this object and its line and must not run on into
    // the next use.
    radiusTween.Kill();
    widthTween.Kill();
    colorTween.Kill();
    isPlaying = false;
    m_PlayPending = false;
    // A pooled ring carries nothing of this use into the next one.
    Restore(m_Authored);
}

}  // namespace game
