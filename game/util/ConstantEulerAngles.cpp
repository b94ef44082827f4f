/*
 * Writes the same world angles again each frame, overriding a parent's turn.
 */
#include "game/util/ConstantEulerAngles.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(ConstantEulerAngles);

void ConstantEulerAngles::Update() {
    transform()->SetEulerAngles(eulerAngles);
}

}  // namespace game
