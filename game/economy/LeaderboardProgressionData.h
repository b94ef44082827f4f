#pragma once
// LeaderboardProgressionData: how the cumulated score maps to the player's rank. The curve runs
// from cumulated score 0 to m_CumulatedScoreToBeOne (rank 1 from there on) and gives a rank that
// falls as the score grows; RankOf reads it.
//
//   {"kind": "data", "type": "LeaderboardProgressionData", "m_CumulatedScoreToBeOne": 1000000,
//    "m_ProgressionCurve": {"keys": [[0, 150000, 0, -9], [10000, 60000, -9, -1], ...]}}
#include <cstdint>

#include "engine/assets/DataAsset.h"
#include "engine/math/AnimationCurve.h"

namespace game {

class LeaderboardProgressionData : public engine::DataAssetT<LeaderboardProgressionData> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_CumulatedScoreToBeOne", m_CumulatedScoreToBeOne);
        v("m_FirstLowestRank", m_FirstLowestRank);
        v("m_ProgressionCurve", m_ProgressionCurve);
    }
    std::int32_t m_CumulatedScoreToBeOne = 1000000;
    std::int32_t m_FirstLowestRank = 150000;  // for the author's eye; the curve decides
    engine::AnimationCurve m_ProgressionCurve;

    // The rank of a cumulated score: the curve at the score held to [0, m_CumulatedScoreToBeOne],
    // rounded up to a whole rank.
    static int RankOf(const engine::AnimationCurve& curve, int cumulatedScoreToBeOne, int cumulatedScore);
    int RankOf(int cumulatedScore) const {
        return RankOf(m_ProgressionCurve, m_CumulatedScoreToBeOne, cumulatedScore);
    }
};

}  // namespace game
