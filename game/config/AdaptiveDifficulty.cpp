/*
 * Keeps a saved rank in step with wins and losses and turns it into the procedural level the level
 * manager plays. Awake loads the pattern levels and applies the stored rank; after that, screen
 * changes raise the rank and resets clear it. Both paths end in ApplyDifficulty, which has
 * BuildLevel assemble a new level and hands it over.
 */
#include "game/config/AdaptiveDifficulty.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/PlayerData.h"

namespace game {

REGISTER_COMPONENT(AdaptiveDifficulty);

namespace {
bool IsWonScreen(MenuType m) {
    return m == MenuType::GAME_WON || m == MenuType::GAME_WON_AB1 || m == MenuType::GAME_WON_AB_SHOP ||
           m == MenuType::GAME_WON_BONUS;
}
bool IsOverScreen(MenuType m) {
    return m == MenuType::GAME_OVER || m == MenuType::GAME_OVER_AB1;
}
}  // namespace

// The rank is returned as saved, without an upper limit; BuildLevel does the clamping.
int AdaptiveDifficulty::Difficulty() {
    return PlayerData::Rank();
}

void AdaptiveDifficulty::Awake() {
    if (!RemoteConfigLoader::LevelDesignConfig.AdaptiveDifficulty) {
        SetEnabled(false);
        return;
    }
    m_LevelManager = GetComponent<LevelManager>();
    if (!m_LevelManager) {
        Log::Error("AdaptiveDifficulty: no LevelManager on its object \"", gameObject()->name(),
                   "\"; levels are not adapted");
        SetEnabled(false);
        return;
    }
    const std::string names[] = {m_EasyPatterns, m_MediumPatterns, m_HardPatterns};
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<Level> pattern = m_LevelManager->LoadLevel(names[i]);
        // A missing pattern is logged and gets no map entry, so BuildLevel has to cope with absent
        // keys.
        if (pattern)
            m_DifficultyPattern[i] = pattern;
        else
            Log::Error("AdaptiveDifficulty: pattern level \"", names[i], "\" is missing");
    }
    ApplyDifficulty(Difficulty());
}

void AdaptiveDifficulty::Start() {
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
    if (LevelManager* levels = m_LevelManager.get())
        m_Reset = levels->OnResetLevel.Subscribe([this](bool revive) { OnResetLevel(revive); });
}

void AdaptiveDifficulty::OnDestroy() {
    m_MenuChange.Unsubscribe();
    m_Reset.Unsubscribe();
}

void AdaptiveDifficulty::OnMenuChange(MenuType _NewMenu, MenuType _OldMenu) {
    // A won screen announced again as its own successor is ignored, so that one win does not raise
    // the rank twice.
    if (!IsWonScreen(_NewMenu) || _NewMenu == _OldMenu) return;
    PlayerData::SetRank(PlayerData::Rank() + 1);
    ApplyDifficulty(PlayerData::Rank());
}

void AdaptiveDifficulty::OnResetLevel(bool revive) {
    const MenuManager* menus = MenuManager::instance;
    // Counts as a loss only if a game-over screen is still the current one when the reset arrives.
    // A reset from any other screen, or a revive, leaves the rank alone.
    if (revive || !menus || !IsOverScreen(menus->currentMenu())) return;
    PlayerData::SetRank(0);
    ApplyDifficulty(0);
}

std::shared_ptr<Level> AdaptiveDifficulty::BuildLevel(int d) const {
    if (m_DifficultyPattern.empty()) return nullptr;
    // With three patterns loaded, a rank of 5 becomes 2 and the level is named "PROCEDURAL-0-1-2";
    // a negative value becomes 0.
    d = std::clamp(d, 0, static_cast<int>(m_DifficultyPattern.size()) - 1);
    auto at = [this](int k) -> const Level* {
        auto it = m_DifficultyPattern.find(k);
        return it == m_DifficultyPattern.end() ? nullptr : it->second.get();
    };
    std::string name = "PROCEDURAL";
    for (int k = 0; k <= d; ++k)
        name += "-" + std::to_string(k);
    auto level = Assets::Create<Level>(name);
    level->levelType = LevelType::PROCEDURAL;
    if (const Level* top = at(d)) {
        level->startSection = top->startSection;
        level->endSection = top->endSection;
    }
    // Easier sections come first. For d = 1, with 3 sections in pattern 0 and 2 in pattern 1, the
    // body has 5 sections. The patterns are only read, so repeated builds do not pile sections up
    // in them.
    for (int k = 0; k <= d; ++k)
        if (const Level* pattern = at(k))
            level->sections.insert(level->sections.end(), pattern->sections.begin(), pattern->sections.end());
    return level;
}

void AdaptiveDifficulty::ApplyDifficulty(int d) {
    LevelManager* levels = m_LevelManager.get();
    if (!levels) return;
    // Done before the build, so the authored list is replaced even when no pattern could be loaded
    // and the procedural level stays as it was.
    levels->levels = m_Levels;
    std::shared_ptr<Level> built = BuildLevel(d);
    if (!built) return;
    // Both members point at the same newly created level, so a change made through one shows in
    // the other.
    levels->proceduralLevel = built;
    levels->runtimeProceduralLevel = built;
}

}  // namespace game
