#pragma once
// AdaptiveDifficulty: with LevelDesignConfig.AdaptiveDifficulty on, the procedural level (played
// once the authored levels are exhausted) is assembled from three pattern levels by the player's
// rank (the saved "RankKey"): the rank rises by one on every won level and drops to 0 on a game
// over that is not revived; difficulty d = the rank held to [0, 2]. The level for d takes pattern
// d's start and end sections and, as its body, the sections of patterns 0 to d in that order
// ("PROCEDURAL-0", "PROCEDURAL-0-1", "PROCEDURAL-0-1-2"). It is rebuilt after every change of the
// rank and handed to the level manager on this object (which keeps it when it reloads its
// procedural level), together with m_Levels as the authored level list.
//
// Frame phases: Awake loads the patterns and applies the saved rank (before the level manager's
// first frame loads a level); Start subscribes to the screens and to the level manager's resets.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/Level.h"
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class LevelManager;

class AdaptiveDifficulty : public ComponentT<AdaptiveDifficulty> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_Levels", m_Levels);
        v("m_EasyPatterns", m_EasyPatterns);
        v("m_MediumPatterns", m_MediumPatterns);
        v("m_HardPatterns", m_HardPatterns);
    }
    std::vector<std::string> m_Levels;  // the authored level list played with this experiment
    std::string m_EasyPatterns;         // pattern level names (levels of type PROCEDURAL)
    std::string m_MediumPatterns;
    std::string m_HardPatterns;

    std::map<int, std::shared_ptr<Level>> m_DifficultyPattern;  // 0 easy, 1 medium, 2 hard
    Ref<LevelManager> m_LevelManager;

    // The saved rank.
    static int Difficulty();
    // The level for difficulty d (held to the patterns there are); nullptr without patterns.
    std::shared_ptr<Level> BuildLevel(int d) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyDifficulty(int d);
    void OnMenuChange(MenuType _NewMenu, MenuType _OldMenu);
    void OnResetLevel(bool revive);

    Subscription m_MenuChange;
    Subscription m_Reset;
};

}  // namespace game
