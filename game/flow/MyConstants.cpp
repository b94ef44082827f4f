/*
 * The first call fills the static, so it must come before any gravity change.
 */
#include "game/flow/MyConstants.h"

#include "engine/physics/Physics.h"

namespace game {

Vector3 MyConstants::Physic::initGravity() {
    static const Vector3 captured = Physics::gravity();
    return captured;
}

}  // namespace game
