/*
 * Forbids digging on its rail and answers a knife closing inside with a kill request, lifting the
 * ban first for an invulnerable carving knife.
 */
#include "game/carving/IronTrunk.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/knife/DrawKnifeWhorlix.h"

namespace game {

REGISTER_COMPONENT(IronTrunk);

void IronTrunk::Start() {
    ridableLine = GetComponent<RidableLine>();
    RidableLine* line = ridableLine.get();
    if (!line) return;
    m_Inside = line->onDrawKnifeInside.Subscribe([this](DrawKnifePhysics* knife) { OnKnifeInside(knife); });
    line->allowDigging = false;
}

void IronTrunk::OnDisable() {
    m_Inside.Unsubscribe();
}

void IronTrunk::OnKnifeInside(DrawKnifePhysics* knife) {
    RidableLine* line = ridableLine.get();
    if (!knife || !line) return;
    auto* carving = dynamic_cast<DrawKnifeWhorlix*>(knife);
    // Other knife types make the cast null and leave the ban in place.
    if (!line->allowDigging && carving && carving->invulnerability) line->allowDigging = true;
    // The request goes to invulnerable knives too; the outcome is left to Kill.
    if (auto* killable = dynamic_cast<Killable*>(knife)) killable->Kill(killerStrength, killerType);
}

}  // namespace game
