#pragma once
// TiltLevelAbLoader: with LevelDesignConfig.TiltSpiralsLevels on, the level manager on this object plays
// the spiral-tilting levels: `levels` and `proceduralLevel` replace its own at creation.
#include <string>
#include <vector>

#include "game/util/GameCommon.h"

namespace game {

class TiltLevelAbLoader : public ComponentT<TiltLevelAbLoader> {
public:
    template <class V>
    void Fields(V& v) {
        v("levels", levels);
        v("proceduralLevel", proceduralLevel);
    }
    std::vector<std::string> levels;  // level names, index = level number
    std::string proceduralLevel;      // played once `levels` is exhausted

    void Awake() override;
};

}  // namespace game
