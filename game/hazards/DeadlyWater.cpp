/*
 * Passes a kill to the killable behind an entering collider; unlike CircularBlade, it accepts
 * trigger colliders too.
 */
#include "game/hazards/DeadlyWater.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hazards/KillableContact.h"

namespace game {

REGISTER_COMPONENT(DeadlyWater);

void DeadlyWater::OnTriggerEnter(Collider* other) {
    if (Killable* target = KillableOf(other)) target->Kill(killerStrength, killerType);
}

}  // namespace game
