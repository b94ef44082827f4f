/*
 * Reports START both as its key and as its variant, whatever the switches.
 */
#pragma once
#include "game/flow/Menu.h"

namespace game {

class MT_Start : public Menu {
public:
    MenuType Type() const override { return MenuType::START; }
    MenuType BasicType() const override { return MenuType::START; }
};

}  // namespace game
