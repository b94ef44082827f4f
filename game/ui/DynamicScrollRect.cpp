/*
 * Moves a list's content by drag, elastic return and inertia. CalculateOffset turns the limit set
 * from outside into a distance back to it, which OnDrag uses to damp the finger's pull and
 * StepMovement to bring the content home after release. OnEndDrag arms a wait that LateUpdate ends
 * with one stop event.
 */
#include "game/ui/DynamicScrollRect.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransformUtility.h"

namespace game::dynamicscroll {

REGISTER_COMPONENT(DynamicScrollRect);

void DynamicScrollRect::Awake() {
    if (!viewport)
        if (Transform* v = transform()->Find("Viewport")) viewport = dynamic_cast<RectTransform*>(v);
    if (!content) {
        // The viewport must be resolved first, because an unassigned content is looked up beneath
        // it.
        Transform* from = viewport ? static_cast<Transform*>(viewport.get()) : transform();
        if (Transform* c = from->Find("Content")) content = dynamic_cast<RectTransform*>(c);
    }
}

void DynamicScrollRect::ShiftContent(Vector2 delta) {
    if (!content) return;
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    // OnDrag measures from this start position, so leaving it unshifted would make the content
    // jump by delta mid-drag.
    contentStartPosition_ += delta;
    prevPosition_ += delta;
    clampedPosition += delta;
    UpdateBounds();
}

Vector2 DynamicScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (!needElasticReturn || !content || realMovementType == MovementType::Unrestricted) return offset;
    const Vector2 at = content->anchoredPosition() + delta;
    // Only the side the content went past pulls it back.
    if (vertical) {
        const float d = clampedPosition.y - at.y;
        // With DOWN and a clamped y of -15, content at -40 gives d = 25 and is pulled back; at 0,
        // d = -15 and it is left alone.
        if ((Has(clampedDirections, ScrollDirection::DOWN) && d > 0) ||
            (Has(clampedDirections, ScrollDirection::UP) && d < 0))
            offset.y = d;
    }
    if (horizontal) {
        const float d = clampedPosition.x - at.x;
        // The signs are the reverse of the vertical case, since content x falls as the list
        // advances.
        if ((Has(clampedDirections, ScrollDirection::LEFT) && d < 0) ||
            (Has(clampedDirections, ScrollDirection::RIGHT) && d > 0))
            offset.x = d;
    }
    return offset;
}

void DynamicScrollRect::OnBeginDrag(PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    isWaitingToStop = false;
    onBeginDrag.Invoke(data);
}

void DynamicScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging() || !content) return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, cursor)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    if (realMovementType == MovementType::Elastic) {
        // Passing the difference makes the offset apply to the wanted position, not the current
        // one.
        const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) {
                // Rubber band: the farther past the limit, the less the content follows.
                const float limit = position[axis] + offset[axis];
                position[axis] = limit - RubberDelta(offset[axis], viewBounds_.size()[axis]);
            }
    }
    SetContentAnchoredPosition(position);
}

void DynamicScrollRect::OnEndDrag(PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    // Kept as a member because LateUpdate passes it on in a later call.
    m_LastDrag = data;
    isWaitingToStop = true;
    onEndDrag.Invoke(data);
}

void DynamicScrollRect::StepMovement(float dt) {
    RectTransform* c = content.get();
    if (!c || dragging() || dt <= 0.0f) return;
    const Vector2 offset =
        realMovementType == MovementType::Elastic ? CalculateOffset(Vector2::zero) : Vector2::zero;
    if (offset.x == 0 && offset.y == 0 && velocity_.x == 0 && velocity_.y == 0) return;
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (offset[axis] != 0.0f) {
            float speed = velocity_[axis];
            position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                               elasticity, Mathf::Infinity, dt);
            if (std::fabs(speed) < 1.0f) speed = 0.0f;
            velocity_[axis] = speed;
        } else if (inertia) {
            // The power makes the decay independent of frame rate: at a rate of 0.25, two steps of
            // 0.5 s halve the speed twice, the same as one step of 1 s.
            velocity_[axis] *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    SetContentAnchoredPosition(position);
}

void DynamicScrollRect::LateUpdate() {
    ScrollRect::LateUpdate();
    if (isWaitingToStop && !dragging() && velocity().magnitude() < 0.01f) {
        // Cleared before the event so that one release reports one stop; a new drag also cancels
        // the wait.
        isWaitingToStop = false;
        onStopMoving.Invoke(m_LastDrag);
    }
}

}  // namespace game::dynamicscroll
