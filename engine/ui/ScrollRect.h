#pragma once
// ScrollRect: drags a content rectangle inside a viewport. The content moves by its
// anchoredPosition, on the enabled axes.
//
// Bounds: the viewport's rectangle and the content's corners, both in the viewport's local
// space. Content smaller than the viewport counts as filling it (grown around its pivot), so a
// short list rests where its pivot says. The offset is how far the content must move to be back
// in bounds (Unrestricted: never).
//
// Dragging follows the pointer from where it went down; beyond the bounds an Elastic view lets
// the content go only by the rubber-band amount viewSize * (1 - 1 / (|offset| * 0.55 / viewSize
// + 1)), a Clamped view not at all. Each LateUpdate, without a drag, StepMovement (unscaled
// time) pulls elastic content back with a critically damped spring (elasticity = smoothing time
// in seconds) or lets inertia carry it, the velocity decaying by decelerationRate per second;
// speeds below 1 unit/s stop. While dragging, the velocity tracks the content's motion.
// onValueChanged(normalizedPosition) is raised in LateUpdate when the content, content bounds or
// view bounds moved.
//
// The drag handlers, StepMovement, CalculateOffset, RubberDelta and SetContentAnchoredPosition
// are virtual, and the drag and movement state is exposed, so a subclass can replace the elastic
// behaviour (switching the base to Unrestricted and doing its own).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    template <class V>
    void Fields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("elasticity", elasticity);
        v("inertia", inertia);
        v("decelerationRate", decelerationRate);
    }

    Ref<RectTransform> content;
    // Defaults to this object's rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero; }
    bool dragging() const { return dragging_; }

    // 0 = left / bottom edge of the content at the viewport's, 1 = right / top.
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    RectTransform* viewRect() const;
    const Rect& viewBounds() const { return viewBounds_; }
    const Rect& contentBounds() const { return contentBounds_; }
    Vector2 contentStartPosition() const { return contentStartPosition_; }
    Vector2 pointerStartLocalCursor() const { return pointerStartLocalCursor_; }
    Vector2 prevPosition() const { return prevPosition_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;

    // Measures view and content again (after moving or resizing them in code).
    void UpdateBounds();

protected:
    virtual void StepMovement(float deltaTime);
    // The move that brings the content, shifted by delta, back in bounds on the enabled axes.
    virtual Vector2 CalculateOffset(Vector2 delta) const;
    virtual float RubberDelta(float overStretching, float viewSize) const;
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 contentStartPosition_;
    Vector2 pointerStartLocalCursor_;
    Vector2 prevPosition_;
    Rect viewBounds_;
    Rect contentBounds_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    bool hasPrev_ = false;
};

KNIFE_ENUM_NAMES(ScrollRect::MovementType, Unrestricted, Elastic, Clamped);

}  // namespace engine
