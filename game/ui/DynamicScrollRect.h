#pragma once
// The scroll view a recycling list runs on. The list keeps its content stretched over the
// viewport and moves rows inside it, so the view's own bounds mean nothing: the view itself runs
// unrestricted and this class applies the authored movement type (realMovementType) against the
// position the list hands it (clampedPosition, while needElasticReturn): a rubber band beyond it
// while dragging, a critically damped return when let go (elasticity as smoothing time, real
// time), inertia otherwise. It reports drag begin and end, and once the content has stopped
// after a drag (speed below 0.01), onStopMoving.
#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/ScrollDirection.h"
#include "game/util/GameCommon.h"

namespace game::dynamicscroll {

class DynamicScrollRect : public ComponentT<DynamicScrollRect, ScrollRect> {
public:
    Event<const PointerEventData&> onEndDrag;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onStopMoving;

    MovementType realMovementType = MovementType::Elastic;
    bool needElasticReturn = false;
    Vector2 clampedPosition;
    // The limits the list found (UP, DOWN, LEFT, RIGHT): which side the content went past.
    ScrollDirection clampedDirections = ScrollDirection::NONE;
    bool isWaitingToStop = false;

    // Moves the content (and everything the drag remembers of it) by delta without a jump in the
    // view's speed.
    void ShiftContent(Vector2 delta);
    // Takes the content's place now as the one later moves are measured from, so the first move
    // after a set-up is reported too.
    void RememberPosition() {
        UpdateBounds();
        UpdatePrevData();
    }

    void Awake() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void StepMovement(float deltaTime) override;
    Vector2 CalculateOffset(Vector2 delta) const override;

private:
    PointerEventData m_LastDrag;
};

}  // namespace game::dynamicscroll
