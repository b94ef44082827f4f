#pragma once
// PseudosPool: the names the leaderboard gives the invented players around the player.
//
//   {"kind": "data", "type": "PseudosPool", "pseudos": ["BarkBiter", "ChipQueen", ...]}
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace game {

class PseudosPool : public engine::DataAssetT<PseudosPool> {
public:
    template <class V>
    void Fields(V& v) {
        v("pseudos", pseudos);
    }
    std::vector<std::string> pseudos;
};

}  // namespace game
