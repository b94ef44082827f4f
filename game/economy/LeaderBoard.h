#pragma once
// LeaderBoard: the leaderboard panel of the score variant of the game-won screen. It owns the
// player's row (a copy of m_PlayerSlotObject made for each showing), the celebration badge that
// pops when a rank threshold is passed, and the scrolling list of invented players around the
// player (its rows live under m_PoolContent). The leaderboard manager drives it.
//
// Frame phases: called from the manager's ShowRanking and from its counting tween; the badge's
// pop and the row's highlight are tweens on game time.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/economy/LeaderboardPlayerSlot.h"
#include "game/util/GameCommon.h"

namespace game {

class LeaderBoard : public ComponentT<LeaderBoard> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_PlayerSlotObject", m_PlayerSlotObject);
        v("m_SlotOffset", m_SlotOffset);
        v("m_LeaderboardObject", m_LeaderboardObject);
        v("m_BotSlotList", m_BotSlotList);
        v("m_N1", m_N1);
        v("m_BotsAnimationEasing", m_BotsAnimationEasing);
        v("m_RankCohortObject", m_RankCohortObject);
        v("m_TextRankCohort", m_TextRankCohort);
        v("m_PoolContent", m_PoolContent);
    }
    std::shared_ptr<Template> m_PlayerSlotObject;  // the player's row (a LeaderboardPlayerSlot)
    float m_SlotOffset = 0.0f;                     // layout aid; not read
    Ref<GameObject> m_LeaderboardObject;           // the panel, activated when shown
    std::vector<Ref<GameObject>> m_BotSlotList;    // not used
    Ref<Transform> m_N1;                           // not read
    AnimationCurve m_BotsAnimationEasing;          // not read
    Ref<GameObject> m_RankCohortObject;            // the celebration badge
    Ref<Text> m_TextRankCohort;                    // its number
    Ref<Transform> m_PoolContent;                  // parent of the list's rows

    static LeaderBoard* Instance;

    LeaderboardPlayerSlot* m_PlayerSlot() const { return m_PlayerSlotRef.get(); }

    // Replaces the player's row by a fresh one ("YOU", the rank and score before this level) at
    // the view's origin and shows the panel.
    void Create(int _PastRank, int _PastScore);
    // Destroys every row of the list.
    void ClearContainer();
    void UpdateScoreToShow(int _ScoreToshow, int _RankToShow);
    // Highlights the player's row now and eases it back after _TimingBots seconds.
    void StartAnim(float _TimingBots);
    // Shows the badge with a threshold rank, popping from 1.2 times its scale over 0.1 s (a pop
    // still running is completed first).
    void UpdateAffichageRankCohort(int _RankCohortToShow, bool _hasFx);
    // colours[floor(rank / 50) modulo their count]; white without colours.
    static Color GetColorByRank(int _Rank, const std::vector<Color>& colors);

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<LeaderboardPlayerSlot> m_PlayerSlotRef;
    Vector3 m_BadgeScale = Vector3::one;
    Tween m_BadgePop;
};

}  // namespace game
