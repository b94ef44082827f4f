/*
 * Keeps the running score in memory and moves it to the saves when a level ends. Entering the game
 * screen subscribes to the knife and the coins, whose events add points and announce them through
 * OnScoreCollected. Reaching the won or game-over screen ends those subscriptions, stores the
 * score in progress, updates the best score and, on the score variant, schedules the ranking. The
 * ranking reads the stored score in progress, so the store has to come first.
 */
#include "game/economy/ScoreManager.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/LeaderboardManager.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(ScoreManager);

ScoreManager* ScoreManager::Instance = nullptr;
Event<double, double, Vector3> ScoreManager::OnScoreCollected;
Event<double, double> ScoreManager::OnNewBestScore;

namespace {

double ReadScore(const char* key) {
    double value = 0.0;
    // Infinity and NaN are refused as well, since one such value would spoil every later sum.
    if (NumberFormat::Parse(Prefs::GetString(key, ""), value) && std::isfinite(value)) return value;
    Prefs::SetString(key, NumberFormat::General(0.0));
    return 0.0;
}

void WriteScore(const char* key, double value) {
    Prefs::SetString(key, NumberFormat::General(value));
}

// Converting a double outside the 32-bit range to an integer is undefined in C++, so the limits
// are tested before the cast: 3e9 gives 2147483647. A fraction inside the range is cut off towards
// zero.
std::int32_t Saturate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

double ScoreManager::ScoreInProgress() {
    return ReadScore(c_ScoreInProgressKey);
}
void ScoreManager::SetScoreInProgress(double value) {
    WriteScore(c_ScoreInProgressKey, value);
}
double ScoreManager::ScoreBest() {
    return ReadScore(c_ScoreBestKey);
}
void ScoreManager::SetScoreBest(double value) {
    WriteScore(c_ScoreBestKey, value);
}
double ScoreManager::ScoreCumulated() {
    return ReadScore(c_ScoreCumulatedKey);
}
void ScoreManager::SetScoreCumulated(double value) {
    WriteScore(c_ScoreCumulatedKey, value);
}
bool ScoreManager::HasInProgressScore() {
    return Prefs::HasKey(c_ScoreInProgressKey);
}

double ScoreManager::PeekScore(const char* key) {
    double value = 0.0;
    if (NumberFormat::Parse(Prefs::GetString(key, ""), value) && std::isfinite(value)) return value;
    return 0.0;
}

std::int32_t ScoreManager::MoneyToScore(std::int32_t moneyCollected, std::int32_t factor) {
    // 50000 coins at a factor of 50000 make 2500000000, which does not fit 32 bits and is held to
    // 2147483647.
    const std::int64_t product = static_cast<std::int64_t>(moneyCollected) * factor;
    return Saturate(static_cast<double>(product));
}

std::int32_t ScoreManager::ToRankingScore(double score) {
    // nearbyint rounds in the current rounding mode, round-to-nearest-even by default.
    const int mode = std::fegetround();
    // Set explicitly so that 2.5 gives 2 and 3.5 gives 4 whatever mode was active; the caller's
    // mode is put back right after.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(score);
    std::fesetround(mode);
    return Saturate(rounded);
}

void ScoreManager::Awake() {
    Instance = this;
}

void ScoreManager::Start() {
    if (!RemoteConfigLoader::ScoreConfig.IsScoreActive) {
        SetEnabled(false);
        return;
    }
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
    // The key is tested first because reading an absent score would write "0" and create it.
    if (HasInProgressScore()) m_ScoreCurrent = ScoreInProgress();
}

void ScoreManager::OnDestroy() {
    m_MenuChange.Unsubscribe();
    UnsubscribeRun();
    // Cleared only while it still points here, so a newer instance that has taken over stays
    // registered.
    if (Instance == this) Instance = nullptr;
}

void ScoreManager::SubscribeRun() {
    // Without a knife the run still earns points from coins, as the money event is static.
    if (DrawKnifePhysics* knife = DrawKnifePhysics::main()) {
        m_StartDigging = knife->onStartDigging.Subscribe([this] { OnStartDigging(); });
        m_StopDigging = knife->onStopDigging.Subscribe([this] { OnStopDigging(); });
    }
    m_MoneyCollected = MoneyManager::OnMoneyCollected.Subscribe(
        [this](int change, int balance) { OnMoneyCollected(change, balance); });
}

void ScoreManager::UnsubscribeRun() {
    m_StartDigging.Unsubscribe();
    m_StopDigging.Unsubscribe();
    m_MoneyCollected.Unsubscribe();
}

void ScoreManager::OnMenuChange(MenuType _NewMenu, MenuType _OldMenu) {
    const MenuManager* menus = MenuManager::instance;
    if (!menus) return;
    const MenuType game = menus->GetMenuType(MenuType::GAME);
    const MenuType start = menus->GetMenuType(MenuType::START);
    const MenuType over = menus->GetMenuType(MenuType::GAME_OVER);
    const MenuType won = menus->GetMenuType(MenuType::GAME_WON);

    if (_NewMenu == game) {
        SubscribeRun();
        // An addition of 0 makes the score texts show the current value, including one resumed
        // from the saves.
        OnScoreCollected.Invoke(0.0, m_ScoreCurrent, Vector3::zero);
    }
    if (_NewMenu == start && _OldMenu == over) ResetScore();
    if (_NewMenu == over || _NewMenu == won) {
        UnsubscribeRun();
        // The digging tick stops with its stop event, which no longer reaches us: a knife still
        // digging when the level ends would otherwise tick points in for ever.
        CancelInvoke();
        // Read before the best score is replaced, so listeners can compare: a score of 120 over a
        // best of 100 raises (120, 100).
        const double oldBest = ScoreBest();
        SetScoreInProgress(m_ScoreCurrent);
        if (ScoreBest() < m_ScoreCurrent) SetScoreBest(m_ScoreCurrent);
        OnNewBestScore.Invoke(m_ScoreCurrent, oldBest);
        // Must follow the CancelInvoke above, which would otherwise drop this call. The 1 s wait
        // is game time.
        if (_NewMenu == MenuType::GAME_WON_AB1) Invoke([this] { ShowRanking(); }, 1.0f);
    }
    if (_NewMenu == over) CancelInvoke();
}

void ScoreManager::ResetScore() {
    m_ScoreCurrent = 0.0;
    // With the key gone, the next launch starts from 0 instead of resuming the old run.
    Prefs::DeleteKey(c_ScoreInProgressKey);
    OnScoreCollected.Invoke(0.0, 0.0, Vector3::zero);
}

void ScoreManager::AddScore(int _ScoreAdded, Vector3 _ScoreAddedPos) {
    m_ScoreCurrent += _ScoreAdded;
    OnScoreCollected.Invoke(_ScoreAdded, m_ScoreCurrent, _ScoreAddedPos);
}

void ScoreManager::OnStartDigging() {
    // The first tick has no delay; the later ones follow at the configured interval until
    // OnStopDigging or the level end cancels them.
    InvokeRepeating([this] { WhileDigging(); }, 0.0f, RemoteConfigLoader::ScoreConfig.OnDigScoreFrequency);
}

void ScoreManager::OnStopDigging() {
    CancelInvoke();
}

void ScoreManager::WhileDigging() {
    const int n = RemoteConfigLoader::ScoreConfig.OnDigScoreCollected;
    m_ScoreCurrent += n;
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    // The points are counted even when there is no knife to give a position.
    OnScoreCollected.Invoke(n, m_ScoreCurrent, knife ? knife->transform()->position() : Vector3::zero);
}

void ScoreManager::OnMoneyCollected(int _MoneyCollected, int) {
    const std::int32_t added =
        MoneyToScore(_MoneyCollected, RemoteConfigLoader::ScoreConfig.ScoreOnMoneyCollected);
    // With a positive factor, spending coins gives a negative amount, so purchases never take
    // points away.
    if (added <= 0) return;
    m_ScoreCurrent += added;
    OnScoreCollected.Invoke(added, m_ScoreCurrent, Vector3::zero);
}

// Adds the run's score to the total and saves it even when no leaderboard is present. With 500
// cumulated and 120 in progress, 620 is stored and the board receives 500, 620 and 500. Each call
// adds the whole score in progress again, including points carried over from earlier levels.
void ScoreManager::ShowRanking() {
    const double previous = ScoreCumulated();
    const double cumulated = previous + ScoreInProgress();
    SetScoreCumulated(cumulated);
    if (LeaderboardManager* board = LeaderboardManager::Instance)
        board->ShowRanking(ToRankingScore(previous), ToRankingScore(cumulated), ToRankingScore(previous));
}

}  // namespace game
