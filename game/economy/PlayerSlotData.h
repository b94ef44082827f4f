#pragma once
// PlayerSlotData: one row of the leaderboard's list of invented players. A rank of 0 or less is
// a blank row (above the first place).
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace game::Tamsor::Utils {

struct PlayerSlotData {
    int rank = 0;
    std::string name;
    std::shared_ptr<engine::Sprite> flag;
    engine::Color color = engine::Color::white;
};

}  // namespace game::Tamsor::Utils
