/*
 * Holds the completion steps the finishes share, each working on the level or background manager's
 * state. The steps do not call one another, so the caller sets the order: report, advance the
 * number, then load.
 */
#include "game/endings/LevelCompletion.h"

#include <optional>
#include <string>

#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RunReport.h"
#include "game/fx/BackgroundManager.h"
#include "game/publisher/Zephrin.h"

namespace game {

int LevelCompletion::levelsWon = 0;

namespace {
// The bool exists only to register the entry during static initialization; the lambda reads the
// counter when it is called.
[[maybe_unused]] const bool g_reported = RunReport::Add("levels_won", 66, []() -> std::optional<std::string> {
    if (!LevelManager::instance) return std::nullopt;
    return std::to_string(LevelCompletion::levelsWon);
});
}  // namespace

void LevelCompletion::ReportGameFinished() {
    // Without a manager the report still goes out, with level 0.
    const int level = LevelManager::instance ? LevelManager::instance->levelNumber() : 0;
    Zephrin::OnGameFinished(true, MoneyManager::money(), std::to_string(level));
}

void LevelCompletion::AdvanceLevelNumber() {
    LevelManager* levels = LevelManager::instance;
    if (!levels) return;
    levels->SetLevelNumber(levels->levelNumber() + 1);
    // Counts completions, so it rises even where the manager keeps the number unchanged.
    ++levelsWon;
}

void LevelCompletion::LoadNextLevel() {
    LevelManager* levels = LevelManager::instance;
    if (!levels) return;
    const int number = levels->levelNumber();
    // With 10 authored levels, number 9 loads the last one and 10 the procedural level.
    if (number < static_cast<int>(levels->levels.size()))
        levels->LoadLevel(levels->levels[number]);
    else
        levels->proceduralLevel = levels->LoadLevel(levels->proceduralLevelname);
}

void LevelCompletion::AdvanceBackground() {
    BackgroundManager* backgrounds = BackgroundManager::instance;
    if (RemoteConfigLoader::VisualConfig.ZoningPoolIndex != 0 || !backgrounds) return;
    // Moved on first, so the colours applied below are the new background's.
    backgrounds->SetBackgroundNumber(backgrounds->backgroundNumber() + 1);
    if (Background* background = backgrounds->currentBackground()) background->ApplyColors();
}

void LevelCompletion::ResetSectionNumber() {
    if (LevelManager::instance) LevelManager::instance->ResetSectionNumber();
}

}  // namespace game
