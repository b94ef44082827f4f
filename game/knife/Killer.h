#pragma once
// Killer: something that kills the killables it touches, with a strength and a kind.
#include "game/knife/KillerType.h"

namespace game {

class Killer {
public:
    virtual ~Killer() = default;
    virtual void SetStrength(int strength) = 0;
    virtual int strength() const = 0;
    virtual void SetType(KillerType type) = 0;
    virtual KillerType type() const = 0;
};

}  // namespace game
