#pragma once
// The screens of the game and their variants. Callers request a basic type (START, GAME,
// GAME_OVER, GAME_WON, SHOP, UNDEFINED); the screen then reports the variant in force.
#include <cstdint>

namespace game {

enum class MenuType : std::int32_t {
    START = 0,             // title screen before a run; the knife waits on the start section
    GAME = 1,              // playing
    GAME_OVER = 2,         // the knife died; revive or restart offered
    GAME_WON = 3,          // a level ended on a loot-box finish section
    UNDEFINED = 4,         // before the first change
    GAME_OVER_AB1 = 5,     // game over while score is active
    GAME_WON_AB1 = 6,      // game won while score is active
    GAME_WON_AB_SHOP = 7,  // game won, with the mini shop
    SHOP = 8,              // the shop screen is open
    GAME_BONUS = 9,        // playing a bonus level
    GAME_WON_BONUS = 10,   // a bonus level was won
};

const char* MenuTypeName(MenuType type);

}  // namespace game
