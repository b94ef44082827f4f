#pragma once
// A screen of the menu state machine. BasicType is the key it is registered and requested
// under; Type is the variant in force, worked out again on every read from the bonus-level
// state, the remote switches and the player's history.
#include "game/flow/MenuType.h"

namespace game {

class Menu {
public:
    virtual ~Menu() = default;
    virtual MenuType Type() const = 0;
    virtual MenuType BasicType() const = 0;
};

}  // namespace game
