#pragma once
// How a hazard finds what it touched: the Killable role on the object of the other collider's
// attached rigid body. A collider without a body, or a body without a Killable, gives nullptr.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/knife/Killable.h"
#include "game/util/GameCommon.h"

namespace game {

inline Killable* KillableOfBody(Rigidbody* body) {
    return body ? body->gameObject()->GetComponent<Killable>() : nullptr;
}

inline Killable* KillableOf(Collider* other) {
    return other ? KillableOfBody(other->attachedRigidbody()) : nullptr;
}

}  // namespace game
