#pragma once
// Restart after a death: the level is rebuilt without a revive and the title screen comes back.
// Restart is bound to the button's click list.
#include "game/util/GameCommon.h"

namespace game {

class RestartButton : public ComponentT<RestartButton> {
public:
    virtual void Restart();
};

}  // namespace game
