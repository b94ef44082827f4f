#pragma once
#include "game/util/GameCommon.h"

namespace game {

// The scenery behind the track, reset with the level.
class LevelBackground {
public:
    virtual ~LevelBackground() = default;
    virtual void ResetBackground() = 0;

    static LevelBackground* Instance();
    static void SetInstance(LevelBackground* background);
};

}  // namespace game
