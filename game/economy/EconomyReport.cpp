// The scoring and economy keys of the run's summary line: the running score, the best score, the
// leaderboard rank, where the progress gauge stands, the fevers started and the adaptive
// difficulty rank. Each key is left out when its part of the game is absent or switched off.
#include <optional>
#include <string>

#include "engine/text/NumberFormat.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/FeverStats.h"
#include "game/economy/LeaderboardManager.h"
#include "game/economy/ProgressJauge.h"
#include "game/economy/ScoreManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/RunReport.h"
#include "game/util/MyLib.h"

namespace game {
namespace {

bool ScoreOn() {
    return ScoreManager::Instance && ScoreManager::Instance->enabled();
}

bool ProgressShown() {
    return Runtime::HasCurrent() && !MyLib::GetComponentsInScene<ProgressJauge>().empty();
}

using Text = std::optional<std::string>;

[[maybe_unused]] const bool g_score = RunReport::Add("score", 70, []() -> Text {
    if (!ScoreOn()) return std::nullopt;
    return NumberFormat::General(ScoreManager::Instance->ScoreCurrent());
});
[[maybe_unused]] const bool g_best = RunReport::Add("best", 71, []() -> Text {
    if (!ScoreOn()) return std::nullopt;
    return NumberFormat::General(ScoreManager::PeekScore(ScoreManager::c_ScoreBestKey));
});
[[maybe_unused]] const bool g_rank = RunReport::Add("rank", 72, []() -> Text {
    if (!ScoreOn() || !LeaderboardManager::Instance) return std::nullopt;
    return std::to_string(LeaderboardManager::CurrentRank());
});
[[maybe_unused]] const bool g_stage = RunReport::Add("stage", 73, []() -> Text {
    if (!ProgressShown()) return std::nullopt;
    return std::to_string(ProgressSystem::ReadSave().ProgressIndex);
});
[[maybe_unused]] const bool g_stageSteps = RunReport::Add("stage_steps", 74, []() -> Text {
    if (!ProgressShown()) return std::nullopt;
    return std::to_string(ProgressSystem::ReadSave().CurrentProgress);
});
[[maybe_unused]] const bool g_fevers = RunReport::Add("fevers", 75, []() -> Text {
    if (!LevelManager::instance || !RemoteConfigLoader::GameplayConfig.Fever) return std::nullopt;
    return std::to_string(FeverStats::feversStarted);
});
[[maybe_unused]] const bool g_difficulty = RunReport::Add("difficulty", 76, []() -> Text {
    if (!LevelManager::instance || !RemoteConfigLoader::LevelDesignConfig.AdaptiveDifficulty)
        return std::nullopt;
    return std::to_string(PlayerData::Rank());
});

}  // namespace
}  // namespace game
