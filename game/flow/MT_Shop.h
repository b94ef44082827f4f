/*
 * Has a single variant, so the requested and reported types coincide.
 */
#pragma once
#include "game/flow/Menu.h"

namespace game {

class MT_Shop : public Menu {
public:
    MenuType Type() const override { return MenuType::SHOP; }
    MenuType BasicType() const override { return MenuType::SHOP; }
};

}  // namespace game
