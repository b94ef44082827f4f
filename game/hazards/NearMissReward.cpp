/*
 * Sends a static event when the knife enters the trigger, passing the configured flag that tells
 * the collector to start or end the ride.
 */
#include "game/hazards/NearMissReward.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(NearMissReward);

Event<bool> NearMissReward::OnNearMissReward;

void NearMissReward::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->GetComponent<DrawKnifePhysics>())
        OnNearMissReward.Invoke(_IsRewardStart);
}

}  // namespace game
