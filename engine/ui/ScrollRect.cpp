/*
 * Moves a content rectangle inside a view by writing its anchored position, from pointer drags or
 * from a per-frame step that springs back, coasts or clamps. UpdateBounds measures both
 * rectangles, and the offset and normalized position calculations read those stored bounds, so it
 * has to run after a layout change and before them. OnBeginDrag stores the start points, OnDrag
 * adds the pointer's travel to them, and LateUpdate tracks the velocity that StepMovement carries
 * on with after the drag. LateUpdate also compares with the last recorded state to raise
 * onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// Offsets below this are rounding, not a content out of bounds.
constexpr float kOffsetEpsilon = 0.001f;
// Speeds below this (units per second) stop the content.
constexpr float kStopSpeed = 1.0f;
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!c) {
        contentBounds_ = Rect();
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (auto& w : corners) {
        Vector3 l = view->InverseTransformPoint(w);
        lo = Vector2::Min(lo, Vector2(l.x, l.y));
        hi = Vector2::Max(hi, Vector2(l.x, l.y));
    }
    // Content smaller than the view behaves as if it filled the view, grown around its pivot.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewBounds_.size()[axis] - size[axis];
        if (excess > 0) {
            // Keeps the pivot's edge in place: content 100 high in a view of 300 with pivot y 1
            // has an excess of 200, so the centre drops by 100 while the height becomes 300, and
            // the top edge stays where it was.
            centre[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_ = Rect(centre - size * 0.5f, size);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = contentBounds_.min(), hi = contentBounds_.max();
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        // A row starts at the left: a gap after the left edge is closed first.
        float maxOffset = viewBounds_.xMax() - hi.x, minOffset = viewBounds_.xMin() - lo.x;
        if (minOffset < -kOffsetEpsilon)
            offset.x = minOffset;
        else if (maxOffset > kOffsetEpsilon)
            offset.x = maxOffset;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        // A list hangs from the top: a gap under the top edge is closed first.
        float maxOffset = viewBounds_.yMax() - hi.y, minOffset = viewBounds_.yMin() - lo.y;
        // With the view from -300 to 0 and the content from -500 to 0, a delta of -20 puts the
        // content's top at -20, so maxOffset is 20 and the content has to go back up by 20.
        if (maxOffset > kOffsetEpsilon)
            offset.y = maxOffset;
        else if (minOffset < -kOffsetEpsilon)
            offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) const {
    if (viewSize <= 0) return 0.0f;
    // Grows ever more slowly and stays below viewSize: in a view of 300, an overstretch of 100
    // gives about 46.5. The sign follows overStretching.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        // Callers go on to read the bounds in the same frame, so they must match the position just
        // written.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Pressing stops coasting content at once, before it is known whether a drag will follow.
    velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !content) return;
    UpdateBounds();
    // From the press, not from where the drag threshold was crossed, so the content stays
    // under the finger.
    pointerStartLocalCursor_ = Vector2::zero;
    // The start point is zeroed first because a failed conversion leaves it unchanged.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.pressPosition,
                                                             pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !content) return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, cursor)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    // The stored bounds describe the content where it is now, so the wanted position is passed as
    // a shift from the current one.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // Adding the offset put the content exactly at the bound. Subtracting the rubber amount lets
    // it out again on the side it was pulled to, by less than the pointer's overshoot.
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // The velocity is left as LateUpdate last tracked it, so the next StepMovement continues the
    // motion.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero;
}

void ScrollRect::StepMovement(float dt) {
    RectTransform* c = content.get();
    if (!c || dragging_ || dt <= 0.0f) return;
    Vector2 offset = CalculateOffset(Vector2::zero);
    // Content at rest within its bounds needs no write.
    if (offset.x == 0 && offset.y == 0 && velocity_.x == 0 && velocity_.y == 0) return;
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
            float speed = velocity_[axis];
            // The target is the current position plus the offset, that is, the bound itself. The
            // speed goes in and comes back changed, so the spring takes over the motion the
            // content already had.
            position[axis] =
                Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                  speed, elasticity, Mathf::Infinity, dt);
            if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
            velocity_[axis] = speed;
        } else if (inertia) {
            // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a
            // speed of 1000 is down to 135 after one second, however many frames that took.
            velocity_[axis] *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    // Checked after both axes have moved, so the step is cut back to the bound before it is
    // written.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Layout comes first, so that the bounds are measured on the content's current size.
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    StepMovement(dt);
    if (dragging_ && inertia && dt > 0.0f) {
        Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends toward the latest speed instead of taking it over, so one uneven frame does not
        // decide the throw: at dt 0.02 the velocity goes 20% of the way. It needs prevPosition_
        // before UpdatePrevData overwrites it.
        velocity_ = Vector2::Lerp(velocity_, now, dt * 10.0f);
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition().x != prevPosition_.x || c->anchoredPosition().y != prevPosition_.y) {
        bool first = !hasPrev_;
        // Recorded before the event is raised, so a handler that moves the content is noticed as a
        // new change in the next LateUpdate. The first pass only records and raises nothing.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2::zero;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (contentBounds_.width <= viewBounds_.width || contentBounds_.width - viewBounds_.width <= 0)
        return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
    return (viewBounds_.xMin() - contentBounds_.xMin()) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    if (contentBounds_.height <= viewBounds_.height)
        return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
    // View from -300 to 0 and content from -500 to 0: 200 / 200 = 1, the top. Content from -300 to
    // 200 gives 0, the bottom.
    return (viewBounds_.yMin() - contentBounds_.yMin()) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // With 200 units hidden, value 1 and a view minimum of -300, the content's minimum should be
    // at -500; if it is at -400 now, the anchored position goes down by 100.
    float wantMin = viewBounds_.min()[axis] - value * hidden;
    Vector2 ap = c->anchoredPosition();
    float target = ap[axis] + wantMin - contentBounds_.min()[axis];
    if (std::fabs(ap[axis] - target) > 0.01f) {
        ap[axis] = target;
        // Written directly, not through SetContentAnchoredPosition, so this also works on an axis
        // where dragging is disabled.
        c->SetAnchoredPosition(ap);
        // Left over speed would carry the content away from the position just set.
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

}  // namespace engine
