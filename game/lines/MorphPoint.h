#pragma once
// MorphPoint: one point of a closed polyline that moves to a new place with a tween (the knife's
// ring outline morphing from one shape into another). A dying point is on its way to be dropped:
// when its tween completes it removes itself from the list it was handed.
//
// Points live in a MorphPointList held through a shared_ptr: a point only keeps a weak link to
// its list, so a list dropped while points are still dying is never touched again, and a tween
// whose point was dropped writes nowhere.
//
// Tweens run on scaled game time and are updated with the other tweens of the frame.
#include <memory>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/util/GameCommon.h"

namespace game {

struct MorphPoint;
using MorphPointList = std::vector<std::shared_ptr<MorphPoint>>;

struct MorphPoint : std::enable_shared_from_this<MorphPoint> {
    Vector3 value = Vector3::zero;
    bool isDying = false;
    bool isMoving = false;
    Tween tween;
    // The list it belongs to; set only for dying points.
    std::weak_ptr<MorphPointList> currentArray;

    MorphPoint() = default;
    explicit MorphPoint(Vector3 value_) : value(value_) {}

    static std::shared_ptr<MorphPoint> Create(Vector3 value) { return std::make_shared<MorphPoint>(value); }

    // Tweens value to `value` over duration seconds after delay, replacing the running tween.
    void SetValue(Vector3 value, float duration, float delay, Ease ease);
    // The same; with kill the point is marked dying and removes itself from currentArray when it
    // arrives.
    void SetValue(Vector3 value, float duration, float delay, Ease ease, bool kill,
                  const std::shared_ptr<MorphPointList>& currentArray);
};

}  // namespace game
