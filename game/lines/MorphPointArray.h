#pragma once
// MorphPointArray: morphs a closed polyline of MorphPoints onto another closed polyline that may
// have a different number of points.
//
// Growing (fewer points than the target): every point is matched, in order around the outline,
// with a target point and moves there; the targets left between two matched ones get new points,
// created on the segment between the two present points (nearest to their target) and moved to
// it. Shrinking or equal: every target point is matched with a present point that moves there;
// the surplus points slide, as dying points, onto the target's edges and leave the list when they
// arrive. Matching takes, for each point in turn, the nearest candidate after the previous match
// (at most 101 candidates), while leaving one candidate for every point still to be matched, so
// the order around the outline is kept.
#include <memory>
#include <vector>

#include "game/lines/MorphPoint.h"

namespace game {

class MorphPointArray {
public:
    MorphPointArray() = delete;

    static void MorphTo(const std::shared_ptr<MorphPointList>& currentArray,
                        const std::vector<Vector3>& target, float duration, float delay, Ease ease);

    // The matching step alone: for each of the `count` points (positions `from`), the index in
    // `to` it is paired with; both polylines are closed. Exposed for tests.
    static std::vector<int> Match(const std::vector<Vector3>& from, const std::vector<Vector3>& to);
};

}  // namespace game
