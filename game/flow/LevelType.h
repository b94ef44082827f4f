#pragma once
#include <cstdint>

namespace game {

// How a level uses its body sections: GAME in authored order; PROCEDURAL and START drawn from
// them at random (seeded, so a level number always yields the same sequence).
enum class LevelType : std::int32_t {
    GAME = 0,
    PROCEDURAL = 1,
    START = 2,
};

}  // namespace game
