#pragma once
// LeaderboardManager: the local ranking shown after a won level on the score variant of the
// game-won screen. No server is involved: the player's rank is a function of the cumulated score
// through the authored progression curve, and the rows around the player are invented players
// (names, flags and rank colours drawn from a generator seeded by each row's rank, so a rank
// always shows the same neighbour). A showing counts the player's score and rank from the values
// before this level to those after it while the list scrolls from the old place to the new one;
// passing an authored rank threshold pops the celebration badge, once across runs.
//
// Saves (integers): "LastRankCelebrated" (the smallest threshold celebrated, 200000 when absent),
// "Top5000Reached" and "Top2500Reached" (markers for the publisher's analytics; nothing reads
// them in the game).
//
// Frame phases: ShowRanking is called by the score one second after the screen opens; the
// counting runs as a tween on game time.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/economy/DynamicScroll.h"
#include "game/economy/FlagPool.h"
#include "game/economy/LeaderBoard.h"
#include "game/economy/LeaderboardProgressionData.h"
#include "game/economy/PseudosPool.h"
#include "game/util/GameCommon.h"

namespace game {

class LeaderboardManager : public ComponentT<LeaderboardManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_CumulatedScoreToBeOne", m_CumulatedScoreToBeOne);
        v("m_PseudosPool", m_PseudosPool);
        v("m_ColorList", m_ColorList);
        v("m_FlagPool", m_FlagPool);
        v("m_RankToCelebrateList", m_RankToCelebrateList);
        v("m_ProgressionData", m_ProgressionData);
    }
    int m_CumulatedScoreToBeOne = 0;  // copied from the progression data at each showing
    std::shared_ptr<PseudosPool> m_PseudosPool;
    std::vector<Color> m_ColorList;          // row colours by rank
    std::shared_ptr<FlagPool> m_FlagPool;    // flags of the invented players
    std::vector<int> m_RankToCelebrateList;  // thresholds, checked in this order
    std::shared_ptr<LeaderboardProgressionData> m_ProgressionData;

    static constexpr const char* c_LastRankCelebratedKey = "LastRankCelebrated";
    static constexpr const char* c_Top5000Key = "Top5000Reached";
    static constexpr const char* c_Top2500Key = "Top2500Reached";
    static constexpr int c_NoRankCelebrated = 200000;

    static LeaderboardManager* Instance;
    // A rank threshold was passed and celebrated (in list order when several are passed at once).
    Event<int> OnRankCelebrated;

    // ---- State of the showing ----
    Ref<LeaderBoard> m_LeaderBoard;  // found at creation (this object or its children)
    float m_CoefScoreAnimated = 0.0f;
    double m_ScoreShowed = 0.0;
    int m_PastScore = 0, m_NewScore = 0;
    int m_PastRank = 0, m_NewRank = 0;
    int m_LastRankShowed = 0;
    int m_LastRankCelebrated = c_NoRankCelebrated;
    float m_ScoreDuration = 0.0f;  // of the showing in progress
    float m_ListDuration = 0.0f;
    // The view's list of players (looked up on the view again when missing).
    Tamsor::Utils::DynamicScroll* Scroll();

    // Called by the score with the cumulated score before and after this level, and the score
    // before again (for the player's row).
    void ShowRanking(int _PastScore, int _NewScore, int _PreviousCumulatedScore);
    // The rank of a cumulated score through the progression data (1 without data).
    int GetRank(int cumulatedScore) const;
    // The rank the saved cumulated score gives now (the summary line's rank=).
    static int CurrentRank();
    // One step of the counting animation: shows the score and rank reached and celebrates the
    // thresholds passed. Public for the counting tween.
    void UpdateValues();

    // (gain x 0.005) s, held to [1, 3].
    static float ScoreDuration(int pastScore, int newScore);

    void Awake() override;
    void OnDestroy() override;

private:
    Tween m_ScoreTween;
    Ref<Tamsor::Utils::DynamicScroll> m_Scroll;
};

}  // namespace game
