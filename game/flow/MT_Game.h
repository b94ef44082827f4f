#pragma once
#include "game/flow/Menu.h"

namespace game {

// Playing; GAME_BONUS while the level manager plays a bonus level.
class MT_Game : public Menu {
public:
    MenuType Type() const override;
    MenuType BasicType() const override { return MenuType::GAME; }
};

}  // namespace game
