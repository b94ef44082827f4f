/*
 * The placeholder screen that MenuManager makes current in Awake, before any request.
 */
#pragma once
#include "game/flow/Menu.h"

namespace game {

class MT_Undefined : public Menu {
public:
    MenuType Type() const override { return MenuType::UNDEFINED; }
    MenuType BasicType() const override { return MenuType::UNDEFINED; }
};

}  // namespace game
