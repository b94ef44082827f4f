#include "game/camera/AlignWithCamera.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace game {

REGISTER_COMPONENT(AlignWithCamera);

void AlignWithCamera::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 cam = camera->transform()->eulerAngles();
    const Vector3 own = transform()->eulerAngles();
    transform()->SetEulerAngles(Vector3(alignOnX ? cam.x + offset.x : own.x,
                                        alignOnY ? cam.y + offset.y : own.y,
                                        alignOnZ ? cam.z + offset.z : own.z));
}

}  // namespace game
