/*
 * Shows the player's name, rank and score and animates the row's scale. Init writes all the texts
 * and stores the rank that UpdateMe later compares against. Both scale animations share one tween,
 * so starting one replaces the other.
 */
#include "game/economy/LeaderboardPlayerSlot.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/economy/LeaderBoard.h"

namespace game {

REGISTER_COMPONENT(LeaderboardPlayerSlot);

void LeaderboardPlayerSlot::Init(const std::string& _Name, int _Rank, int _Score,
                                 const std::shared_ptr<Sprite>&) {
    if (m_TextName) m_TextName->SetText(_Name);
    m_Rank = _Rank;
    if (m_TextRank) m_TextRank->SetText("#" + std::to_string(_Rank));
    if (m_TextScore) m_TextScore->SetText(std::to_string(_Score));
    if (m_FlagImage) m_FlagImage->gameObject()->SetActive(false);
    UpdateColors();
}

void LeaderboardPlayerSlot::UpdateMe(int _ScoreToshow, int _RankToShow) {
    // Counting steps often repeat a rank, so its text and colour are redone only on a change,
    // while the score is written every time.
    if (_RankToShow != m_Rank) {
        m_Rank = _RankToShow;
        if (m_TextRank) m_TextRank->SetText(std::to_string(_RankToShow));
        UpdateColors();
    }
    if (m_TextScore) m_TextScore->SetText(std::to_string(_ScoreToshow));
}

void LeaderboardPlayerSlot::UpdateColors() {
    if (!m_FondColorized.empty() && m_FondColorized[0])
        m_FondColorized[0]->SetColor(LeaderBoard::GetColorByRank(m_Rank, m_ColorList));
    if (m_FondColorized.size() > 1 && m_FondColorized[1]) m_FondColorized[1]->SetColor(Color::white);
}

void LeaderboardPlayerSlot::HighLightMe() {
    // Stops an earlier animation so that two tweens never drive the scale together.
    m_Scale.Kill();
    m_Scale = TweenLocalScale(transform(), Vector3::one * 1.2f, 0.2f).SetEase(Ease::Linear).SetTarget(this);
}

Routine LeaderboardPlayerSlot::DeLightMe(float _Delay) {
    co_await WaitForSeconds(_Delay);
    // Killed after the wait, not before, so the highlight can play until then. The row settles at
    // 1.1, not at 1.
    m_Scale.Kill();
    m_Scale = TweenLocalScale(transform(), Vector3::one * 1.1f, 0.1f).SetEase(Ease::Linear).SetTarget(this);
}

void LeaderboardPlayerSlot::OnDestroy() {
    m_Scale.Kill();
}

}  // namespace game
