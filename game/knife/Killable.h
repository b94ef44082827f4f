#pragma once
// Killable: something a killer can end (the carving knife). Kill answers whether the kill was
// accepted; a refused kill changes nothing.
#include <vector>

#include "game/knife/KillerType.h"

namespace game {

class Killable {
public:
    virtual ~Killable() = default;
    // Kills with a lower strength are refused.
    virtual void SetResistance(int resistance) = 0;
    virtual int resistance() const = 0;
    // Only these kinds may kill.
    virtual void SetAllowedKillers(const std::vector<KillerType>& killers) = 0;
    virtual const std::vector<KillerType>& allowedKillers() const = 0;
    virtual bool Kill(int strength, KillerType killerType) = 0;
};

}  // namespace game
