#pragma once
// DeadlyWater: the water that drowns, a Killer of kind WATER on the scene's water object (a thick
// trigger under its surface). Whatever killable body enters it is asked to die; the carving knife
// accepts a water kill even while invulnerable, and floats once dead.
//
// Frame phases: trigger messages after each physics step.
#include "game/knife/Killer.h"
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class DeadlyWater : public ComponentT<DeadlyWater>, public Killer {
public:
    template <class V>
    void Fields(V& v) {
        v("killerStrength", killerStrength);
        v("killerType", killerType);
    }
    int killerStrength = 100;
    KillerType killerType = KillerType::WATER;

    void SetStrength(int s) override { killerStrength = s; }
    int strength() const override { return killerStrength; }
    void SetType(KillerType t) override { killerType = t; }
    KillerType type() const override { return killerType; }

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace game
