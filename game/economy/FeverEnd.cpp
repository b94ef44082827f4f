/*
 * Passes a collider's exit on to the Fever of that collider's object; a null collider or missing
 * Fever changes nothing.
 */
#include "game/economy/FeverEnd.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/economy/Fever.h"

namespace game {

REGISTER_COMPONENT(FeverEnd);

void FeverEnd::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (Fever* fever = other->gameObject()->GetComponent<Fever>())
        fever->ForceFeverState(FeverState::Completed);
}

}  // namespace game
