#pragma once
#include <functional>

#include "game/flow/Menu.h"

namespace game {

// A level won on a loot-box finish. The variant, in order of precedence: the bonus level's
// screen; the mini shop when the shop is on, the player's successful games g are past 5 and
// g mod DisplayFrequency is 1 (g itself for a frequency of 0, never for -1) and the shop has an
// offer; the score screen while score is active; the plain screen.
class MT_GameWon : public Menu {
public:
    MenuType Type() const override;
    MenuType BasicType() const override { return MenuType::GAME_WON; }

    // Whether the shop has an offer to make (two locked items of a category). The shop installs
    // its test here; without a shop there is no offer.
    static std::function<bool()> shopIsValid;
};

}  // namespace game
