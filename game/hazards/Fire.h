#pragma once
// Fire: a Killer of kind FIRE with no contact behaviour of its own. Growing and broken spirals
// look for it on what they touch and burn (the knife itself is never killed by fire). Its
// object carries a trigger collider and the flames.
#include "game/knife/Killer.h"
#include "game/util/GameCommon.h"

namespace game {

class Fire : public ComponentT<Fire>, public Killer {
public:
    template <class V>
    void Fields(V& v) {
        v("killerStrength", killerStrength);
        v("killerType", killerType);
    }
    int killerStrength = 100;
    KillerType killerType = KillerType::FIRE;

    void SetStrength(int s) override { killerStrength = s; }
    int strength() const override { return killerStrength; }
    void SetType(KillerType t) override { killerType = t; }
    KillerType type() const override { return killerType; }
};

}  // namespace game
