#pragma once
#include "game/flow/Menu.h"

namespace game {

// Game over; GAME_OVER_AB1 while score is active.
class MT_GameOver : public Menu {
public:
    MenuType Type() const override;
    MenuType BasicType() const override { return MenuType::GAME_OVER; }
};

}  // namespace game
