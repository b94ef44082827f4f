#pragma once
// Decides which level is played: the persisted level number, the bonus levels between ordinary
// ones, the sections handed to the main track one by one, and the rebuild of the track on a
// restart or a revive.
#include "game/util/GameCommon.h"

namespace game {

class LevelManager : public ComponentT<LevelManager> {
public:
    static LevelManager* instance;

    bool isBonusLevel() const { return m_IsBonusLevel; }
    bool isLevelLoaded() const { return m_IsLevelLoaded; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_IsBonusLevel = false;
    bool m_IsLevelLoaded = false;
};

}  // namespace game
