/*
 * Sets the flag Fever::Awake reads; any word but "stepped" clears it.
 */
#include "game/economy/EconomyRun.h"

#include "game/economy/Fever.h"

namespace game {

void BeginEconomyRun(const EconomyOptions& options) {
    Fever::steppedChosen = options.fever == "stepped";
}

}  // namespace game
