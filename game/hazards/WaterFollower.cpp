/*
 * Rereads its own position after finding the main camera and replaces only x and z, so the height
 * set elsewhere survives.
 */
#include "game/hazards/WaterFollower.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace game {

REGISTER_COMPONENT(WaterFollower);

void WaterFollower::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 eye = camera->transform()->position();
    Vector3 p = transform()->position();
    p.x = eye.x;
    p.z = eye.z + ahead;
    transform()->SetPosition(p);
}

}  // namespace game
