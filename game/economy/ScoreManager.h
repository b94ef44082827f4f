#pragma once
// ScoreManager: the running score. Digging earns OnDigScoreCollected points every
// OnDigScoreFrequency seconds (the first point the moment digging starts) and every coin gained
// earns ScoreOnMoneyCollected points. The score is not tied to a level: it keeps growing over won
// levels and over revives, and goes back to 0 only when the player returns to the title screen
// from the game-over screen.
//
// Three values live in the saves, each read and written on every access (never cached): the
// score in progress (written at every level end, so a relaunch resumes the run), the best score
// (written when beaten at a level end) and the cumulated score (grown by the score in progress
// each time the ranking is shown; it feeds the leaderboard). They are stored as the number's
// shortest decimal text; numbers are always written and read in the C locale, so saves read
// back the same whatever the phone's language.
//
// The whole feature exists only with ScoreConfig.IsScoreActive: otherwise the component disables
// itself on its first frame, subscribes to nothing and never writes.
//
// The two events are static (like the money's), so score texts may subscribe at creation in any
// scene order. OnScoreCollected(added, current, position) follows every change of the current
// score, also additions of 0; position is where the points were earned (the knife while digging)
// or the zero vector. OnNewBestScore(score, previous best) is raised at every level end.
//
// Frame phases: Start subscribes to the screens; the digging tick and the ranking are scheduled
// calls of this component (game time); the rest runs inside the screen, knife and money events.
#include <cstdint>

#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class ScoreManager : public ComponentT<ScoreManager> {
public:
    static constexpr const char* c_ScoreInProgressKey = "ScoreInProgressKey";
    static constexpr const char* c_ScoreBestKey = "ScoreBestKey";
    static constexpr const char* c_ScoreCumulatedKey = "ScoreCumulatedKey";

    static ScoreManager* Instance;
    static Event<double, double, Vector3> OnScoreCollected;  // added, current, where earned
    static Event<double, double> OnNewBestScore;             // score at the level end, previous best

    double ScoreCurrent() const { return m_ScoreCurrent; }
    void SetScoreCurrent(double value) { m_ScoreCurrent = value; }

    // Saved values. Reading a text that is absent or does not parse gives 0 and writes "0" back.
    static double ScoreInProgress();
    static void SetScoreInProgress(double value);
    static double ScoreBest();
    static void SetScoreBest(double value);
    static double ScoreCumulated();
    static void SetScoreCumulated(double value);
    static bool HasInProgressScore();
    // The saved value without writing anything back (0 when absent or unreadable): for reports.
    static double PeekScore(const char* key);

    // Adds points at a place and announces them. Open to any component.
    void AddScore(int _ScoreAdded, Vector3 _ScoreAddedPos);
    // Score 0, the saved score in progress deleted, announced as (0, 0, zero).
    void ResetScore();

    // Points for a change of the coin balance: change x factor computed in 64 bits and held to
    // the 32-bit range, so a large gain never wraps round into a negative (ignored) amount.
    static std::int32_t MoneyToScore(std::int32_t moneyCollected, std::int32_t factor);
    // A score as the 32-bit integer the leaderboard takes: rounded to nearest (halves to even),
    // held to the 32-bit range.
    static std::int32_t ToRankingScore(double score);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnMenuChange(MenuType _NewMenu, MenuType _OldMenu);
    void OnStartDigging();
    void OnStopDigging();
    void OnMoneyCollected(int _MoneyCollected, int _MoneyTotal);
    void WhileDigging();
    void ShowRanking();
    void SubscribeRun();
    void UnsubscribeRun();

    double m_ScoreCurrent = 0.0;
    Subscription m_MenuChange;
    Subscription m_StartDigging;
    Subscription m_StopDigging;
    Subscription m_MoneyCollected;
};

}  // namespace game
