#pragma once
#include "game/flow/Menu.h"
#include "game/flow/RuntimeSeam.h"

namespace game {

// Whether the shop has an offer to make (two locked items of a category). The shop installs its
// test in the runtime it runs in; without a shop there is no offer.
using ShopOffer = RuntimeSeam<struct ShopOfferSeam, bool()>;

// A level won on a loot-box finish. The variant, in order of precedence: the bonus level's
// screen; the mini shop when the shop is on, the player's successful games g are past 5 and
// g mod DisplayFrequency is 1 (g itself for a frequency of 0, never for -1) and the shop has an
// offer; the score screen while score is active; the plain screen.
class MT_GameWon : public Menu {
public:
    MenuType Type() const override;
    MenuType BasicType() const override { return MenuType::GAME_WON; }
};

}  // namespace game
