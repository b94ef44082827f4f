#pragma once
// SpiralsHolder: the shavings of one cut, one spiral per index range of the trunk. The carving
// work fills in how spirals are made, grown and tilted; what exists now is what the rail calls:
// breaking every spiral when the knife leaves the trunk, and the most recent holder.
//
// Frame phases: BreakSpirals from the rail's per-frame update.
#include <vector>

#include "game/carving/BrokenSpiral.h"
#include "game/util/GameCommon.h"

namespace game {

class SpiralsHolder : public ComponentT<SpiralsHolder> {
public:
    // The holder created most recently; cleared when it is destroyed.
    static SpiralsHolder* main;

    // Breaks every spiral with its own settings. One entry per spiral, in spiral order; an entry
    // is nullptr for a spiral too short to break. Nothing is broken yet: the list is empty.
    std::vector<BrokenSpiral*> BreakSpirals();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
