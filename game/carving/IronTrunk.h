#pragma once
// IronTrunk: a trunk of iron, a Killer of kind IRON_TRUNK. Its rail forbids digging; a knife whose
// ring closes inside it (the ring smaller than the trunk) is asked to die. An invulnerable
// carving knife is spared and carves the iron: the rail lets it dig.
//
// Frame phases: Start subscribes to the rail's knife-inside event (raised from the rail's update).
#include "game/knife/Killer.h"
#include "game/lines/RidableLine.h"
#include "game/util/GameCommon.h"

namespace game {

class IronTrunk : public ComponentT<IronTrunk>, public Killer {
public:
    template <class V>
    void Fields(V& v) {
        v("killerStrength", killerStrength);
        v("killerType", killerType);
    }
    int killerStrength = 100;
    KillerType killerType = KillerType::IRON_TRUNK;

    Ref<RidableLine> ridableLine;

    void SetStrength(int s) override { killerStrength = s; }
    int strength() const override { return killerStrength; }
    void SetType(KillerType t) override { killerType = t; }
    KillerType type() const override { return killerType; }

    void OnKnifeInside(DrawKnifePhysics* knife);

    void Start() override;
    void OnDisable() override;

private:
    Subscription m_Inside;
};

}  // namespace game
