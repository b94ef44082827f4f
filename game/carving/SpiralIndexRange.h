#pragma once
// SpiralIndexRange: a run of cross-section point indices of a trunk (startIndex to endIndex,
// inclusive); one spiral is cut per range. The carving work fills in how the ranges are used.
namespace game {

struct SpiralIndexRange {
    int startIndex = 0;
    int endIndex = 0;

    SpiralIndexRange() = default;
    SpiralIndexRange(int start, int end) : startIndex(start), endIndex(end) {}

    template <class V>
    void Fields(V& v) {
        v("startIndex", startIndex);
        v("endIndex", endIndex);
    }
};

}  // namespace game
