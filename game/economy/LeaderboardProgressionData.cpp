/*
 * Reads a rank from a score curve.
 */
#include "game/economy/LeaderboardProgressionData.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_DATA_ASSET(LeaderboardProgressionData);

int LeaderboardProgressionData::RankOf(const engine::AnimationCurve& curve, int cumulatedScoreToBeOne,
                                       int cumulatedScore) {
    // A negative limit becomes 0, because std::clamp requires its lower bound not to exceed the
    // upper.
    const int top = std::max(cumulatedScoreToBeOne, 0);
    const int s = std::clamp(cumulatedScore, 0, top);
    // Rounding up turns 41.2 into rank 42.
    return static_cast<int>(std::ceil(curve.Evaluate(static_cast<float>(s))));
}

}  // namespace game
