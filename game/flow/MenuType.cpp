/*
 * Gives each screen type the spelling of its enumerator, for log messages. The strings are
 * literals, so callers never free them.
 */
#include "game/flow/MenuType.h"

namespace game {

const char* MenuTypeName(MenuType type) {
    switch (type) {
        case MenuType::START:
            return "START";
        case MenuType::GAME:
            return "GAME";
        case MenuType::GAME_OVER:
            return "GAME_OVER";
        case MenuType::GAME_WON:
            return "GAME_WON";
        case MenuType::UNDEFINED:
            return "UNDEFINED";
        case MenuType::GAME_OVER_AB1:
            return "GAME_OVER_AB1";
        case MenuType::GAME_WON_AB1:
            return "GAME_WON_AB1";
        case MenuType::GAME_WON_AB_SHOP:
            return "GAME_WON_AB_SHOP";
        case MenuType::SHOP:
            return "SHOP";
        case MenuType::GAME_BONUS:
            return "GAME_BONUS";
        case MenuType::GAME_WON_BONUS:
            return "GAME_WON_BONUS";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. A new enumerator
    // needs its own case above, or it ends here too.
    return "?";
}

}  // namespace game
