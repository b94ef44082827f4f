/*
 * Fills and animates the leaderboard panel for its manager. Create has to come first in a showing,
 * because UpdateScoreToShow and StartAnim act on the row it makes and do nothing without one. The
 * rank badge runs separately, popping around the scale recorded in Awake.
 */
#include "game/economy/LeaderBoard.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(LeaderBoard);

LeaderBoard* LeaderBoard::Instance = nullptr;

void LeaderBoard::Awake() {
    Instance = this;
    if (m_RankCohortObject) {
        // Read before any pop changes the scale, since every pop starts from this value and
        // returns to it.
        m_BadgeScale = m_RankCohortObject->transform()->localScale();
        m_RankCohortObject->SetActive(false);
    }
}

void LeaderBoard::OnDestroy() {
    m_BadgePop.Kill();
    // Cleared only while it still points here, so another board that has registered since keeps
    // its place.
    if (Instance == this) Instance = nullptr;
}

Color LeaderBoard::GetColorByRank(int _Rank, const std::vector<Color>& colors) {
    if (colors.empty()) return Color::white;
    // Rank 120 gives 2.4, so band 2, which wraps to index 0 with two colours. Dividing as double
    // and flooring puts rank -1 in band -1, where integer division would give 0.
    const int band = static_cast<int>(std::floor(static_cast<double>(_Rank) / 50.0));
    return colors[MyLib::LoopIndex(band, static_cast<int>(colors.size()))];
}

void LeaderBoard::Create(int _PastRank, int _PastScore) {
    if (m_PlayerSlotRef) Destroy(m_PlayerSlotRef->gameObject());
    // Stays null when the template or its slot component is missing, which makes the later calls
    // skip the row.
    m_PlayerSlotRef = nullptr;
    if (m_PlayerSlotObject) {
        GameObject* row = Instantiate(m_PlayerSlotObject, transform());
        if (row) {
            row->transform()->SetLocalPosition(Vector3::zero);
            row->SetActive(true);
            m_PlayerSlotRef = row->GetComponent<LeaderboardPlayerSlot>();
            if (!m_PlayerSlotRef)
                Log::Error("LeaderBoard: the player's row template has no LeaderboardPlayerSlot");
        }
    }
    if (LeaderboardPlayerSlot* slot = m_PlayerSlotRef.get()) {
        slot->Init("YOU", _PastRank, _PastScore, nullptr);
        // The rank equals the one Init just stored, so only the score text is written again and
        // the "#" before the rank stays.
        slot->UpdateMe(_PastScore, _PastRank);
    }
    if (m_LeaderboardObject) m_LeaderboardObject->SetActive(true);
}

void LeaderBoard::ClearContainer() {
    if (!m_PoolContent) return;
    // Going from the last child to the first keeps the remaining indices valid even if a child
    // leaves the list at once.
    for (int i = m_PoolContent->childCount() - 1; i >= 0; --i)
        Destroy(m_PoolContent->GetChild(i)->gameObject());
}

void LeaderBoard::UpdateScoreToShow(int _ScoreToshow, int _RankToShow) {
    if (LeaderboardPlayerSlot* slot = m_PlayerSlotRef.get()) slot->UpdateMe(_ScoreToshow, _RankToShow);
}

void LeaderBoard::StartAnim(float _TimingBots) {
    LeaderboardPlayerSlot* slot = m_PlayerSlotRef.get();
    if (!slot) return;
    slot->HighLightMe();
    slot->StartRoutine(slot->DeLightMe(_TimingBots));
}

void LeaderBoard::UpdateAffichageRankCohort(int _RankCohortToShow, bool) {
    if (m_TextRankCohort) m_TextRankCohort->SetText(std::to_string(_RankCohortToShow));
    if (!m_RankCohortObject) return;
    m_RankCohortObject->SetActive(true);
    Transform* badge = m_RankCohortObject->transform();
    m_BadgePop.Kill(true);
    // Scaled from the recorded value, not the current one, so repeated pops cannot add up: a badge
    // of scale 0.5 always starts at 0.6.
    badge->SetLocalScale(m_BadgeScale * 1.2f);
    m_BadgePop = TweenLocalScale(badge, m_BadgeScale, 0.1f).SetEase(Ease::Linear).SetTarget(this);
}

}  // namespace game
