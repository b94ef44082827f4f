/*
 * Runs one showing of the local ranking. ShowRanking turns the past and new scores into ranks,
 * fills and scrolls the list, makes the player's row, then starts a tween that moves a coefficient
 * from 0 to 1. Each tween update calls UpdateValues, which works out the score and rank for that
 * coefficient, hands them to the view and celebrates the thresholds reached. The last celebrated
 * threshold is saved, so later showings stay silent until a smaller one is reached.
 */
#include "game/economy/LeaderboardManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/economy/ScoreManager.h"

namespace game {

REGISTER_COMPONENT(LeaderboardManager);

LeaderboardManager* LeaderboardManager::Instance = nullptr;

void LeaderboardManager::Awake() {
    Instance = this;
    m_LeaderBoard = GetComponentInChildren<LeaderBoard>(true);
    // Falls back to the registered board when none sits on this object or below it; the reference
    // can still be null, so users of the view test it.
    if (!m_LeaderBoard) m_LeaderBoard = LeaderBoard::Instance;
}

void LeaderboardManager::OnDestroy() {
    m_ScoreTween.Kill();
    if (Instance == this) Instance = nullptr;
}

Tamsor::Utils::DynamicScroll* LeaderboardManager::Scroll() {
    if (!m_Scroll && m_LeaderBoard) m_Scroll = m_LeaderBoard->GetComponent<Tamsor::Utils::DynamicScroll>();
    return m_Scroll.get();
}

float LeaderboardManager::ScoreDuration(int pastScore, int newScore) {
    // Subtracting as double avoids integer overflow. A gain of 400 lasts 2 s, a gain of 100 is
    // raised from 0.5 to 1 s, and a gain of 1000 is cut from 5 to 3 s.
    const double gain = static_cast<double>(newScore) - static_cast<double>(pastScore);
    return static_cast<float>(std::clamp(gain * 0.005, 1.0, 3.0));
}

int LeaderboardManager::GetRank(int cumulatedScore) const {
    if (!m_ProgressionData) return 1;
    return LeaderboardProgressionData::RankOf(m_ProgressionData->m_ProgressionCurve, m_CumulatedScoreToBeOne,
                                              cumulatedScore);
}

int LeaderboardManager::CurrentRank() {
    const LeaderboardManager* board = Instance;
    // Returns 0 when no ranking is available, unlike GetRank, which answers 1 without data.
    if (!board || !board->m_ProgressionData) return 0;
    const double cumulated = ScoreManager::PeekScore(ScoreManager::c_ScoreCumulatedKey);
    return board->m_ProgressionData->RankOf(ScoreManager::ToRankingScore(cumulated));
}

void LeaderboardManager::ShowRanking(int _PastScore, int _NewScore, int _PreviousCumulatedScore) {
    m_ScoreDuration = ScoreDuration(_PastScore, _NewScore);
    // The list moves 1.4 to 1.9 s longer than the score counts: a 2 s count gives 3.4 to 3.9 s.
    m_ListDuration = m_ScoreDuration + Random::Range(1.5f, 2.0f) - 0.1f;

    m_PastScore = _PastScore;
    m_NewScore = _NewScore;
    // Must come before the GetRank calls below, which limit the score with this copy.
    if (m_ProgressionData) m_CumulatedScoreToBeOne = m_ProgressionData->m_CumulatedScoreToBeOne;
    m_ScoreShowed = _PastScore;
    m_PastRank = GetRank(_PastScore);
    m_NewRank = GetRank(_NewScore);

    LeaderBoard* view = m_LeaderBoard.get();
    if (view) view->ClearContainer();

    if (Tamsor::Utils::DynamicScroll* list = Scroll()) {
        static const std::vector<std::string> noNames;
        static const std::vector<std::shared_ptr<Sprite>> noFlags;
        list->Init(m_PastRank, m_NewRank, m_PseudosPool ? m_PseudosPool->pseudos : noNames,
                   m_FlagPool ? m_FlagPool->Sprites() : noFlags, m_ColorList);
        // From the old place near the end of the list to the new one near its start.
        list->Move(list->NbData() - 3, true, 2.0f);
        list->Move(6, false, m_ListDuration);
    }

    m_LastRankShowed = m_PastRank;
    // With nothing saved this is 200000, so only thresholds below that can be celebrated.
    m_LastRankCelebrated = Prefs::GetInt(c_LastRankCelebratedKey, c_NoRankCelebrated);

    if (view) view->Create(m_PastRank, _PreviousCumulatedScore);

    // A count still running from an earlier showing would keep writing the coefficient, so it is
    // stopped before the reset.
    m_ScoreTween.Kill();
    m_CoefScoreAnimated = 0.0f;
    m_ScoreTween = To([this] { return m_CoefScoreAnimated; }, [this](float c) { m_CoefScoreAnimated = c; },
                      1.0f, m_ScoreDuration)
                       .SetDelay(0.3f)
                       .SetEase(Ease::Linear)
                       .OnUpdate([this] { UpdateValues(); })
                       .SetTarget(this);

    if (view) view->StartAnim(m_ListDuration);
}

void LeaderboardManager::UpdateValues() {
    const float c = std::clamp(m_CoefScoreAnimated, 0.0f, 1.0f);
    m_ScoreShowed = m_PastScore + (static_cast<double>(m_NewScore) - m_PastScore) * c;
    // The new rank is normally the smaller number, so the difference is negative: from 120 to 90
    // at c = 0.25 gives 112.5, shown as 112.
    const int rank =
        static_cast<int>(std::floor(m_PastRank + c * static_cast<double>(m_NewRank - m_PastRank)));
    if (LeaderBoard* view = m_LeaderBoard.get())
        view->UpdateScoreToShow(static_cast<int>(std::floor(m_ScoreShowed)), rank);

    // Thresholds are tested only when the rank drops below the lowest one shown so far, and no
    // longer once rank 1 has been shown.
    if (rank >= m_LastRankShowed || m_LastRankShowed <= 1) return;
    for (int threshold : m_RankToCelebrateList) {
        // The threshold must be reached and be smaller than the last one celebrated. At rank 900
        // with 5000 celebrated last, a list of 2500 then 1000 celebrates both, while 1000 then
        // 2500 celebrates only 1000.
        if (!(rank <= threshold && threshold < m_LastRankCelebrated)) continue;
        if (LeaderBoard* view = m_LeaderBoard.get()) view->UpdateAffichageRankCohort(threshold, true);
        m_LastRankCelebrated = threshold;
        // Saved before the event is raised, so a listener that reads the key finds this threshold.
        Prefs::SetInt(c_LastRankCelebratedKey, threshold);
        OnRankCelebrated.Invoke(threshold);
        if (rank >= 2 && rank <= 5000) {
            if (!Prefs::HasKey(c_Top5000Key))
                Prefs::SetInt(c_Top5000Key, 1);
            else if (rank <= 2500 && !Prefs::HasKey(c_Top2500Key))
                Prefs::SetInt(c_Top2500Key, 1);
        }
    }
    m_LastRankShowed = rank;
}

}  // namespace game
