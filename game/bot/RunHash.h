#pragma once
// RunHash: one number for how a run ended, on the report line as hash= (16 hex digits): the main
// knife's pose (position, rotation and ring radius, bit for bit), the saved level number, the
// coin balance and what was carved (length and broken spirals, which the score grows from). Two runs of the
// same build from the same saves with the same input in the same frames end with the same hash; a replay
// checks itself against its recording this way.
#include <cstdint>
#include <string>

namespace game {

class RunHash {
public:
    static uint64_t Compute();
    static std::string Text(uint64_t hash);
};

}  // namespace game
