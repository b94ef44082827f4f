/*
 * Spins the blade and decides on contact who dies. The killable is looked up from the collider,
 * and a knife gets one more test.
 */
#include "game/hazards/CircularBlade.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hazards/KillableContact.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/lines/RidableLine.h"

namespace game {

REGISTER_COMPONENT(CircularBlade);

void CircularBlade::Update() {
    transform()->Rotate(Vector3::down, speed * Time::deltaTime(), Space::Self);
}

void CircularBlade::OnTriggerEnter(Collider* other) {
    if (!other || other->isTrigger()) return;
    Killable* target = KillableOf(other);
    if (!target) return;
    if (auto* knife = dynamic_cast<DrawKnifeWhorlix*>(target)) {
        // A knife on no line, or on one it is not digging into, is spared.
        RidableLine* line = knife->currentRidableLine.get();
        if (!line || !line->isDigging) return;
    }
    target->Kill(killerStrength, killerType);
}

}  // namespace game
