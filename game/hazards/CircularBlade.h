#pragma once
// CircularBlade: a spinning saw blade, a Killer of kind CIRCULAR_BLADE. It kills the carving knife
// only when the knife enters its trigger while digging into the trunk of the rail it rides (a
// knife that opens its ring as it passes goes through unharmed); any other killable dies at once.
//
// Units: degrees per second. Frame phases: Update spins the blade about its own local down axis;
// trigger messages after each physics step.
#include "game/knife/Killer.h"
#include "game/util/GameCommon.h"

namespace engine {
class Collider;
}

namespace game {

class CircularBlade : public ComponentT<CircularBlade>, public Killer {
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("killerStrength", killerStrength);
        v("killerType", killerType);
    }
    float speed = 0.0f;  // degrees per second
    int killerStrength = 100;
    KillerType killerType = KillerType::CIRCULAR_BLADE;

    void SetStrength(int s) override { killerStrength = s; }
    int strength() const override { return killerStrength; }
    void SetType(KillerType t) override { killerType = t; }
    KillerType type() const override { return killerType; }

    void Update() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace game
